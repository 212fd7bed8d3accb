#include "line_colour.h"

#include "command_table.h"
#include "vbtext.h"

std::string FirstWord(const std::string& line) {
    size_t blank = line.find(' ');
    if (blank != std::string::npos && blank >= 1) return line.substr(0, blank);
    return line;
}

// The launcher's own words: a word it would end the block at ("run", "test", a label) is no command here either.
// The launcher reads its lines in lower case, so "Beep" beeps and is shown as the command it is.
bool IsKeyword(const std::string& word) { return command_table::find(vb::LCase(word)) != nullptr; }

ColouredLine ColourLine(const std::string& line) {
    using namespace line_colour;
    std::string w = FirstWord(line);
    // "rem" lines are the editor's comments (the launcher ends a block at them, as at any word it does not know).
    if (w == "rem") return {{{line, Comment}}, Comment};
    if (IsKeyword(w)) {
        ColouredLine coloured{{{w, Keyword}}, Black};
        std::string rest = line.substr(w.size());
        if (!rest.empty()) coloured.pieces.push_back({rest, Black});
        return coloured;
    }
    if (vb::Left(w, 1) == "*") return {{{line, Label}}, Label};
    return {{{line, Black}}, Black};
}
