// Writing a map text as the editor writes it: every line is its content cut or padded with blanks to one width
// W, then the terminator "E" and CR LF. Every line of the file then has W + 1 characters, all rows share one
// width, and reading removes exactly the terminator again.
#pragma once
#include <string>
#include <string_view>

namespace maptext {

// The width the lines are written at, given the widest content (trailing blanks not counted). A map one column
// wide is written two wide: with the terminator in column 2 every line would look like an end line to a reader
// of the whole line. `lastColumnJoinsTerminator` (the last column holds a kept lead byte that the terminator
// would join into one character) adds one blank column.
int writtenWidth(int widestContent, bool lastColumnJoinsTerminator);

// Appends one line: `content` cut or padded with blanks to `width`, the terminator, CR LF.
void appendLine(std::u32string& out, std::u32string_view content, int width);

}  // namespace maptext
