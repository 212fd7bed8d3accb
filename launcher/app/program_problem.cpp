#include "program_problem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "program_start.h"
#include "unique_fd.h"

namespace {

// A program the system runs begins with the ELF mark or, for a script, "#!".
bool runnableFormat(const std::string& path) {
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd) return true;  // not readable to us: the system may still run it, so nothing is claimed
    char head[4] = {};
    const ssize_t n = ::read(fd.get(), head, sizeof head);
    if (n >= 2 && head[0] == '#' && head[1] == '!') return true;
    return n == 4 && head[0] == '\x7f' && head[1] == 'E' && head[2] == 'L' && head[3] == 'F';
}

}  // namespace

std::string whyProgramCannotStart(const std::string& commandLine) {
    const std::vector<std::string> args = program_start::splitCommandLine(commandLine);
    if (args.empty() || args[0].empty()) return "";
    std::string refused;  // the first refusal met; the search goes on past it, as the system's does
    for (const std::string& place : program_start::placesTried(program_start::resolveProgram(args[0]))) {
        struct stat st {};
        if (::stat(place.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            if (refused.empty()) refused = "フォルダです";
            continue;
        }
        if (!S_ISREG(st.st_mode) || ::access(place.c_str(), X_OK) != 0) {
            if (refused.empty()) refused = "実行の許可がありません";
            continue;
        }
        if (!runnableFormat(place))
            return "実行できる形式のファイルではありません（スクリプトなら 1 行目に #! が要ります）";
        return "";
    }
    return refused;
}
