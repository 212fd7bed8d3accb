// Values whose bytes are not (all) Shift-JIS, as users' files hold them: every program that reads a file and
// writes it back must keep them byte for byte. Shared by the tests of every such reader and writer.
#pragma once
#include <string>
#include <vector>

struct NotShiftJisCase {
    const char* name;
    std::string bytes;  // a value: no line break inside
};

inline std::vector<NotShiftJisCase> notShiftJisValues() {
    return {
        // "ゲームであそぶ" saved by a UTF-8 editor.
        {"UTF-8 text", "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0\xE3\x81\xA7\xE3\x81\x82\xE3\x81\x9D\xE3\x81\xB6"},
        {"lone lead bytes", "a\x81" "1b\x9F!\xE0\x7F" "c\xFC" "\x09" "d"},
        {"a pair no character has", "x\x85\x40y"},
        {"bytes no character starts with", "\x80\xA0\xFD\xFE\xFF"},
        {"NUL", std::string("a\0b", 3)},
        {"a lead byte at the end of the line", "abc\x81"},
    };
}
