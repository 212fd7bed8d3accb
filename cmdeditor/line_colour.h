// Which colours a command line is shown in: comment lines green, the launcher's command words blue,
// lines that begin with "*" (labels) magenta, everything else black.
#pragma once
#include <string>
#include <vector>

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

namespace line_colour {
inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb Comment{0, 100, 0};
inline constexpr Rgb Keyword{0, 0, 250};
inline constexpr Rgb Label{250, 0, 250};
}  // namespace line_colour

// The text before the first blank when that blank is not the line's first character;
// otherwise (no blank, or a blank in front) the whole line.
std::string FirstWord(const std::string& line);

// True exactly for the launcher's command words (command_table.h) in any case of letters, as the launcher reads its
// lines in lower case: the words at which a block goes on, and "return", "open", "neopen", "reopen", which end it
// after their work. A word the launcher ends the block at without doing anything ("rem", "run", "test", a label,
// "code_end") is none.
bool IsKeyword(const std::string& word);

// One run of text in one colour; the runs of a line, joined, give the line back.
struct ColouredPiece {
    std::string text;
    Rgb colour;
};

// The line cut into coloured runs, and the colour its line break is written in.
struct ColouredLine {
    std::vector<ColouredPiece> pieces;
    Rgb lineBreak;
};

// The first rule that fits decides: first word exactly "rem" (a comment); a command word (the word blue, the
// rest black); a first word beginning with "*"; anything else black.
ColouredLine ColourLine(const std::string& line);
