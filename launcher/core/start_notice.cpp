#include "start_notice.h"

namespace start_notice {

std::string text(const std::string& program, const std::string& reason) {
    const std::size_t slash = program.find_last_of('/');
    const std::string name = slash == std::string::npos ? program : program.substr(slash + 1);
    return "「" + (name.empty() ? program : name) + "」を始められません: " + reason;
}

}  // namespace start_notice
