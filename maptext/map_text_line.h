// One line of a map text file. Every line has one layout: columns 1 to 3 carry the marks (column 2: "E" ends the
// layer, "A" in the terrain layer is the hero's start row), map cells begin at column 4, and after the cells,
// padded with blanks to the map's width, comes the terminator "E". Columns count characters: a double-byte
// character is one column. The line's content is what lies before the terminator; the marks are read there, so
// that a terminator in column 2 (a line one cell wide) is no mark.
#pragma once
#include <cstddef>
#include <string_view>

namespace maptext {

constexpr char32_t kTerminator = U'E';
constexpr char32_t kEndMark = U'E';
constexpr char32_t kStartMark = U'A';
constexpr std::size_t kFirstCell = 3;  // index of column 4

// The line without its trailing blanks and then without its last character, the terminator. An empty or
// all-blank line has no terminator; its content is empty.
std::u32string_view lineContent(std::u32string_view line);

// Whether the last character before the trailing blanks is not the terminator ("E", or "e" as a lower-case
// file has it): reading drops that character, a real cell. An empty or all-blank line lacks nothing.
bool lacksTerminator(std::u32string_view line);

// Column 2 of a line's content; U' ' when the content is shorter.
char32_t rowMark(std::u32string_view content);

// Whether a line with this content is the last line of its layer: column 2 holds "E". Only the upper-case
// letter: a lower-case "e" is no end mark.
inline bool endsLayer(std::u32string_view content) { return rowMark(content) == kEndMark; }

// A header's text: its content from column 4, blanks (U+0020; a full-width blank stays) removed at both ends.
std::u32string_view headerText(std::u32string_view content);

// The foreground header's map effect: columns 4 to 6 of its content, blanks removed at both ends.
std::u32string_view effectText(std::u32string_view content);

// A row's cells as the game keeps them: the line from column 4 to its end, the terminator included (the map's
// width is that of its first terrain row, the terminator column counted).
std::u32string_view rowCells(std::u32string_view line);

}  // namespace maptext
