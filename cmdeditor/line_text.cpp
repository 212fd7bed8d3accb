#include "line_text.h"

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t n = 1; n < lines.size(); ++n) {
        text += lines[n];
        text += "\r\n";
    }
    return text;
}

std::vector<std::string> SplitLines(std::string text) {
    if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) text += "\r\n";
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t pos = text.find("\r\n"); pos != std::string::npos; pos = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, pos - start));
        start = pos + 2;
    }
    return lines;
}
