#include "ssip_reply_reader.h"

size_t SsipReplyReader::feed(const char* data, size_t size) {
    size_t taken = 0;
    while (taken < size && state_ == State::Incomplete) {
        const char c = data[taken++];
        if (c == '\n') {
            if (line_.empty() || line_.back() != '\r') {
                refuse("a line ends without CR LF");
            } else {
                line_.pop_back();
                endLine();
            }
        } else if (c == '\0') {
            refuse("a zero byte");
        } else if (line_.size() + 2 >= kMaxLineLength) {
            refuse("a line longer than " + std::to_string(kMaxLineLength) + " bytes");
        } else {
            line_ += c;
        }
    }
    return taken;
}

void SsipReplyReader::endLine() {
    const bool coded = line_.size() >= 4 && line_[0] >= '1' && line_[0] <= '9' && line_[1] >= '0' && line_[1] <= '9' &&
                       line_[2] >= '0' && line_[2] <= '9' && (line_[3] == '-' || line_[3] == ' ');
    if (!coded) return refuse("a line without a reply code");
    const int code = (line_[0] - '0') * 100 + (line_[1] - '0') * 10 + (line_[2] - '0');
    if (!reply_.lines.empty() && code != reply_.code) return refuse("a reply whose lines change code");
    if (reply_.lines.size() == kMaxLines) return refuse("a reply of more than " + std::to_string(kMaxLines) + " lines");
    reply_.code = code;
    reply_.lines.push_back(line_.substr(4));
    const bool last = line_[3] == ' ';
    line_.clear();
    if (last) state_ = State::Complete;
}

void SsipReplyReader::refuse(const std::string& why) {
    state_ = State::Garbage;
    fault_ = why;
    line_.clear();
    reply_ = {};
}

void SsipReplyReader::reset() {
    state_ = State::Incomplete;
    line_.clear();
    reply_ = {};
    fault_.clear();
}
