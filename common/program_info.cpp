#include "program_info.h"

#include <string_view>

namespace program_info {

const char* version() { return SUITE_VERSION; }

bool answerHelpOrVersion(int argc, const char* const* argv, const char* name, const char* usage, std::ostream& out) {
    if (argc != 2) return false;
    const std::string_view argument = argv[1];
    if (argument == "--help") {
        out << usage;
        return true;
    }
    if (argument == "--version") {
        out << name << " " << version() << "\n";
        return true;
    }
    return false;
}

}  // namespace program_info
