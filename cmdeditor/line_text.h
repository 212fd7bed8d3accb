// The text of the editing box and the line list: every line ends with CR LF in the box's text.
#pragma once
#include <string>
#include <vector>

// The box's text for lines 1 to the end of `lines` (entry 0 is not a line): each line followed by
// CR LF, the last one included.
std::string JoinLines(const std::vector<std::string>& lines);

// The lines of the box's text: a CR LF pair ends a line; a CR or LF standing alone stays inside
// its line; a text that does not end with CR LF gets one, so its last line counts too.
std::vector<std::string> SplitLines(std::string text);
