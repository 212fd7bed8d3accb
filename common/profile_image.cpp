#include "profile_image.h"

#include "atomic_file.h"
#include "checked_read.h"
#include "profile_text.h"
#include "sjis.h"
#include "sjis_notice.h"

namespace profile {

using namespace profile::text;

// Where a key sits: its section's header, the key's line, and the section's last key line (the header itself
// while the section holds no key), after which a new key goes.
struct Image::Place {
    std::size_t section = std::string::npos;
    std::size_t key = std::string::npos;
    std::size_t lastKey = std::string::npos;
    std::size_t valueStart = 0;
};

Image::Image(std::string path) : path_(std::move(path)) {
    const checked_read::Result read = checked_read::readFile(path_, kLargestFile, original_);
    existed_ = read.ok();
    if (!read.ok() && read.outcome != checked_read::Outcome::Missing) {
        readProblem_ = checked_read::reason(read, kLargestFile);
    }
    sjis::tellUnreadableOnce(path_, original_);  // its bytes are kept, but the user should know
    splitLines();
}

Image::Image(std::string path, std::string bytes) : path_(std::move(path)), original_(std::move(bytes)) {
    splitLines();
}

void Image::splitLines() {
    std::size_t pos = 0;
    while (pos < original_.size()) {
        std::size_t nl = original_.find('\n', pos);
        Line line;
        if (nl == std::string::npos) {
            line.text = original_.substr(pos);
            pos = original_.size();
        } else {
            line.text = original_.substr(pos, nl - pos);
            line.end = "\n";
            pos = nl + 1;
        }
        if (!line.text.empty() && line.text.back() == '\r') {
            line.text.pop_back();
            line.end = "\r" + line.end;
        }
        classify(line, lines_.empty());
        lines_.push_back(std::move(line));
    }
    indexLines();
}

void Image::indexLines() {
    sections_.clear();
    SectionLines* current = nullptr;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == Line::Kind::Section) {
            auto [it, first] = sections_.try_emplace(line.folded);
            current = first ? &it->second : nullptr;
            if (current) current->header = i;
        } else if (current && line.kind == Line::Kind::Key) {
            current->lastKey = i - current->header;
            current->keys.try_emplace(line.folded, i - current->header);
        }
    }
}

// Puts `line` in at `at`, right after the last key line of a section: only the sections after that one move.
void Image::insertLine(std::size_t at, Line line) {
    for (auto& [name, section] : sections_) {
        if (section.header >= at) ++section.header;
    }
    lines_.insert(lines_.begin() + static_cast<long>(at), std::move(line));
}

void Image::classify(Line& line, bool firstLine) {
    // An editor's UTF-8 byte-order mark before the first line is no part of it: "[Kel6]" behind it is still the
    // file's first section (else a second one would be added at the end at every write). The bytes stay.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const std::size_t skipped =
        firstLine && std::string_view(line.text).substr(0, kByteOrderMark.size()) == kByteOrderMark
            ? kByteOrderMark.size()
            : 0;
    const std::string_view text = std::string_view(line.text).substr(skipped);
    if (sectionName(text, line.folded)) {
        line.kind = Line::Kind::Section;
    } else if (keyOf(text, line.folded, line.valueStart)) {
        line.kind = Line::Kind::Key;
        line.valueStart += skipped;
    } else {
        line.kind = Line::Kind::Other;
        line.folded.clear();
    }
}

Image::Place Image::locate(const std::string& foldedSection, const std::string& foldedKey) const {
    Place p;
    const auto section = sections_.find(foldedSection);
    if (section == sections_.end()) return p;
    p.section = section->second.header;
    p.lastKey = section->second.header + section->second.lastKey;
    const auto key = section->second.keys.find(foldedKey);
    if (key != section->second.keys.end()) {
        p.key = section->second.header + key->second;
        p.valueStart = lines_[p.key].valueStart;
    }
    return p;
}

std::string Image::read(const std::string& section, const std::string& key, const std::string& fallback) const {
    Place p = locate(foldCase(sjis::encode(section)), foldCase(sjis::encode(key)));
    std::string value = p.key != std::string::npos
                            ? std::string(trimBlanks(std::string_view(lines_[p.key].text).substr(p.valueStart)))
                            : sjis::encode(fallback);
    return sjis::decodeKeepingBytes(cutBytes(value, kValueBytes));
}

bool Image::write(const std::string& section, const std::string& key, const std::string& value) {
    for (const std::string* text : {&section, &key, &value}) {
        if (text->find_first_of("\r\n") != std::string::npos) return false;
    }
    const std::string sectionBytes = sjis::encode(section);
    const std::string keyBytes = sjis::encode(key);
    const std::string valueBytes = sjis::encode(value);
    const std::string foldedSection = foldCase(sectionBytes);
    Place p = locate(foldedSection, foldCase(keyBytes));
    auto made = [](std::string text) {
        Line line;
        line.text = std::move(text);
        line.end = "\r\n";
        classify(line);
        return line;
    };
    if (p.key != std::string::npos) {
        // The key keeps its spelling in the file: only what follows the equals sign is new (so the line stays
        // the same key, at the same place).
        Line& line = lines_[p.key];
        line.text.replace(p.valueStart, std::string::npos, valueBytes);
        line.end = "\r\n";
        classify(line, p.key == 0);
    } else if (p.section != std::string::npos) {
        if (!endsWithLineFeed(lines_[p.lastKey].end)) lines_[p.lastKey].end = "\r\n";
        const std::size_t at = p.lastKey + 1;
        Line line = made(keyBytes + "=" + valueBytes);
        const bool keyLine = line.kind == Line::Kind::Key;
        const std::string folded = line.folded;
        insertLine(at, std::move(line));
        if (keyLine) {
            SectionLines& section = sections_.at(foldedSection);
            section.lastKey = at - section.header;
            section.keys.try_emplace(folded, at - section.header);
        } else {
            indexLines();  // a key written as "[..." reads as a header and closes the section
        }
    } else {
        if (!lines_.empty() && !endsWithLineFeed(lines_.back().end)) lines_.back().end = "\r\n";
        lines_.push_back(made("[" + sectionBytes + "]"));
        lines_.push_back(made(keyBytes + "=" + valueBytes));
        const Line& header = lines_[lines_.size() - 2];
        const Line& key = lines_.back();
        if (header.folded == foldedSection && key.kind == Line::Kind::Key) {
            // The section was nowhere, and goes last: no line moves.
            SectionLines& section = sections_[header.folded];
            section.header = lines_.size() - 2;
            section.lastKey = 1;
            section.keys.try_emplace(key.folded, 1);
        } else {
            indexLines();  // a name with "]" in it names another section when read
        }
    }
    return true;
}

std::string Image::keySpelling(const std::string& section, const std::string& key) const {
    Place p = locate(foldCase(sjis::encode(section)), foldCase(sjis::encode(key)));
    return p.key == std::string::npos ? std::string() : keyOnLine(p.key);
}

std::string Image::keyOnLine(std::size_t index) const {
    const Line& line = lines_[index];
    if (line.kind != Line::Kind::Key) return "";
    return sjis::decodeKeepingBytes(trimBlanks(std::string_view(line.text).substr(0, line.valueStart - 1)));
}

std::string Image::bytes() const {
    std::string out;
    out.reserve(original_.size() + 4096);
    for (const Line& line : lines_) {
        out += line.text;
        out += line.end;
    }
    return out;
}

bool Image::save(std::string* error) const {
    if (!readProblem_.empty()) {
        if (error) *error = path_ + ": 読めなかったファイルには書きません（" + readProblem_ + "）";
        return false;
    }
    std::string now = bytes();
    if (existed_ && now == original_) return true;
    return atomic_file::writeAll(path_, now, error);
}

}  // namespace profile
