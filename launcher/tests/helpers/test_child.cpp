// Started by the launcher's tests as a real program:
//   kel6_test_child RECORD [--wait-for FILE] [--sleep MS] [ARGS...]
// Optionally waits until FILE exists (10 s at most) or sleeps, then writes RECORD (atomically, via a
// temporary file) with one line per fact: "pid N", "cwd PATH", "fd N" for every open descriptor, "bus
// ADDRESS" when DBUS_SESSION_BUS_ADDRESS is set, and "arg TEXT" for every argument after RECORD.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string record = argv[1];
    int i = 2;
    if (i + 1 < argc && std::string(argv[i]) == "--wait-for") {
        const std::string gate = argv[i + 1];
        i += 2;
        struct stat st {};
        for (int waited = 0; waited < 2000 && ::stat(gate.c_str(), &st) != 0; ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    } else if (i + 1 < argc && std::string(argv[i]) == "--sleep") {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[i + 1])));
        i += 2;
    }

    std::vector<std::string> fds;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        const int own = ::dirfd(d);
        while (const dirent* e = ::readdir(d)) {
            if (e->d_name[0] == '.') continue;
            if (std::atoi(e->d_name) != own) fds.emplace_back(e->d_name);
        }
        ::closedir(d);
    }
    char cwd[PATH_MAX];
    const std::string temp = record + ".part";
    {
        std::ofstream out(temp);
        out << "pid " << ::getpid() << "\n";
        out << "cwd " << (::getcwd(cwd, sizeof cwd) ? cwd : "?") << "\n";
        for (const std::string& fd : fds) out << "fd " << fd << "\n";
        if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS")) out << "bus " << bus << "\n";
        for (int a = 2; a < argc; ++a) out << "arg " << argv[a] << "\n";
    }
    std::rename(temp.c_str(), record.c_str());
    return 0;
}
