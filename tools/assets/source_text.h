// Reading the line-based text sources of the asset tool: one statement per line, "#" starts a comment line,
// words separated by blanks. Errors name the file and line so a content author can fix the source.
#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace assets {

struct SourceLine {
    std::filesystem::path file;
    int number = 0;
    std::string text;                 // the line without its line end
    std::vector<std::string> words;   // blank-separated words
};

class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every line of a UTF-8 text file; blank and comment lines are kept (with no words) so grids can use them.
std::vector<SourceLine> readSourceLines(const std::filesystem::path& file);

// Whole file as bytes.
std::string readWholeFile(const std::filesystem::path& file);
void writeWholeFile(const std::filesystem::path& file, const std::string& bytes);

[[noreturn]] void failAt(const SourceLine& line, const std::string& message);

double parseNumber(const SourceLine& line, const std::string& word);
int parseInt(const SourceLine& line, const std::string& word);

bool isCommentOrBlank(const SourceLine& line);

}  // namespace assets
