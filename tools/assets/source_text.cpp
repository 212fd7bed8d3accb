#include "source_text.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace assets {

std::string readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SourceError("cannot read " + file.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeWholeFile(const std::filesystem::path& file, const std::string& bytes) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    // Written beside the target and renamed, so an interrupted build never leaves half a file.
    std::filesystem::path temporary = file;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw SourceError("cannot write " + temporary.string());
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw SourceError("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, file);
}

std::vector<SourceLine> readSourceLines(const std::filesystem::path& file) {
    std::vector<SourceLine> lines;
    std::istringstream in(readWholeFile(file));
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        SourceLine line{file, number, text, {}};
        std::istringstream words(text);
        for (std::string word; words >> word;) line.words.push_back(word);
        lines.push_back(std::move(line));
    }
    return lines;
}

void failAt(const SourceLine& line, const std::string& message) {
    throw SourceError(line.file.string() + ":" + std::to_string(line.number) + ": " + message);
}

double parseNumber(const SourceLine& line, const std::string& word) {
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(word.c_str(), &end);
    if (word.empty() || *end != '\0' || errno != 0) failAt(line, "not a number: " + word);
    return value;
}

int parseInt(const SourceLine& line, const std::string& word) {
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end != '\0' || errno != 0) failAt(line, "not a whole number: " + word);
    return static_cast<int>(value);
}

bool isCommentOrBlank(const SourceLine& line) {
    return line.words.empty() || line.words.front().front() == '#';
}

}  // namespace assets
