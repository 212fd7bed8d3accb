// Turning a program and its arguments into the two parameters of an "exerun" / "exerunwait" line, and back.
//
// The launcher takes at most two parameters from a line (word, blank, parameter, blank, parameter; anything
// after the second is dropped), joins them with a blank and splits that command line into the program and
// its arguments by Qt's rule (blanks separate, double quotes group, three double quotes are one literal
// quote). So every argument is quoted for Qt's rule, all arguments together become the second parameter,
// and each parameter is written so that the line splitter gives it back whole.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace menupen {

// One argument as Qt's command-line rule needs it to arrive whole (quoted when it holds blanks or quotes).
std::string quoteForCommandLine(const std::string& argument);

// The parameters of a command line written after `word`: "word P1 P2" such that the launcher's splitter gives
// back `p1` and `p2` exactly. None when `p1` cannot be written (it holds both kinds of quotation mark, or is
// empty).
std::optional<std::string> lineWithParameters(const std::string& word, const std::string& p1, const std::string& p2);

// The program and its arguments as the launcher would start them for a line's two parameters.
std::vector<std::string> programAndArguments(const std::string& p1, const std::string& p2);

// What a line's splitter drops: the text after the second parameter (empty when nothing is lost).
std::string droppedText(const std::string& line);

}  // namespace menupen
