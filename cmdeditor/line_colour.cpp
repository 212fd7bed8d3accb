#include "line_colour.h"

#include <array>
#include <string_view>

#include "vbtext.h"

std::string FirstWord(const std::string& line) {
    size_t blank = line.find(' ');
    if (blank != std::string::npos && blank >= 1) return line.substr(0, blank);
    return line;
}

bool IsKeyword(const std::string& word) {
    static constexpr std::array<std::string_view, 10> keywords{
        "rem", "run", "test", "exerun", "exerunwait", "key", "key_ch_shift", "keyasc", "beep", "return"};
    for (std::string_view k : keywords)
        if (word == k) return true;
    return false;
}

ColouredLine ColourLine(const std::string& line) {
    using namespace line_colour;
    std::string w = FirstWord(line);
    // "rem" is a keyword as well; the comment colour wins because it is tested first.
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
