// A program of the suite started by a test as a real child process, as a user or another program starts it:
// its own working folder and environment, its output kept in files, its end awaited with a limit.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

class ChildProcess {
public:
    struct Options {
        std::vector<std::string> argv;      // argv[0] is the program's path
        std::string workingFolder;          // empty: the test's own
        std::vector<std::string> setEnv;    // "NAME=value", added to (or replacing in) the test's environment
        std::vector<std::string> unsetEnv;  // names removed from it
        std::string outputFolder;           // where <tag>.out and <tag>.err are written
        std::string tag = "child";
    };

    explicit ChildProcess(Options options);
    ~ChildProcess();  // a child still running is killed and reaped
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0 || ended_; }
    pid_t pid() const { return pid_; }
    bool running();
    void signal(int number);

    // The exit status once the child has ended: its code, or 128 + the signal that ended it; -1 while it is
    // still running after `limit`.
    int waitForExit(std::chrono::milliseconds limit);

    std::string output() const;  // what it wrote to standard output so far
    std::string errors() const;  // and to standard error

private:
    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = -1;
    std::string out_, err_;
};

// The first line of a sanitizer's report (AddressSanitizer, LeakSanitizer, UndefinedBehaviorSanitizer, or a
// runtime error) in `text`, empty when there is none.
std::string sanitizerReport(const std::string& text);
