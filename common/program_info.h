// What every program of the suite answers to --help and --version.
#pragma once
#include <ostream>

namespace program_info {

// The suite's version, the same for every program: the top entry of debian/changelog ("1.0.0").
const char* version();

// When the only argument is --help or --version: writes the usage text or "<name> <version>" to `out` and
// returns true (the program then ends with status 0). Any other command line returns false untouched.
bool answerHelpOrVersion(int argc, const char* const* argv, const char* name, const char* usage, std::ostream& out);

}  // namespace program_info
