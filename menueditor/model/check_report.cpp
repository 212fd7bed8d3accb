#include "check_report.h"

#include <regex>

namespace menupen {

namespace {

int itemOfKey(const std::string& key, const MenuState& state) {
    static const std::regex itemKey(R"(^(\d{1,6})_.*)");
    static const std::regex lineKey(R"(^(?:\\|DVC_)(\d{1,6})$)");
    std::smatch m;
    if (std::regex_match(key, m, itemKey)) {
        const int n = std::stoi(m[1]);
        return n >= 1 && n <= static_cast<int>(state.items.size()) ? n - 1 : -1;
    }
    if (std::regex_match(key, m, lineKey)) return itemOfLine(state, std::stoi(m[1]));
    return -1;
}

}  // namespace

std::vector<CheckProblem> parseCheckOutput(const std::string& output, const MenuState& state) {
    std::vector<CheckProblem> problems;
    size_t pos = 0;
    while (pos < output.size()) {
        size_t end = output.find('\n', pos);
        if (end == std::string::npos) end = output.size();
        std::string line = output.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        CheckProblem problem;
        const size_t colon = line.find(": ");
        if (colon != std::string::npos && colon > 0 && line.find(' ') > colon) {
            problem.key = line.substr(0, colon);
            problem.message = line.substr(colon + 2);
            problem.item = itemOfKey(problem.key, state);
        } else {
            problem.message = line;
        }
        problems.push_back(std::move(problem));
    }
    return problems;
}

}  // namespace menupen
