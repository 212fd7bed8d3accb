// A program started by a test as a real child process, as a user or another program starts it: its own
// working folder and environment, its output kept in files, its end awaited with a limit. The one way the
// tests start a program: no shell stands between the test and the program, so no argument is read twice.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class TempFolder;

class ChildProcess {
public:
    struct Options {
        std::vector<std::string> argv{};      // argv[0] is the program's path, or a bare name looked for along PATH
        std::string workingFolder{};          // empty: the test's own
        std::vector<std::string> setEnv{};    // "NAME=value", added to (or replacing in) the test's environment
        std::vector<std::string> unsetEnv{};  // names removed from it
        std::string outputFolder{};           // where <tag>.out and <tag>.err are written; empty: a folder of its own
        std::string tag = "child";
        std::string input{};         // what the child reads on standard input, then its end
        bool inputFromTest = false;  // standard input is a stream the test writes to (sendInput)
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

    // With `inputFromTest`: writes `text` to the child's standard input (false when that fails), and closes
    // it, which the child reads as the input's end.
    bool sendInput(const std::string& text);
    void closeInput();

    std::string output() const;  // what it wrote to standard output so far
    std::string errors() const;  // and to standard error
    const std::string& outputPath() const { return out_; }
    const std::string& errorsPath() const { return err_; }

private:
    std::unique_ptr<TempFolder> ownFolder_;  // where the output goes when the test named no folder
    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = -1;
    int input_ = -1;  // the test's end of the child's standard input
    std::string out_, err_;
};

// The first line of a sanitizer's report (AddressSanitizer, LeakSanitizer, UndefinedBehaviorSanitizer, or a
// runtime error) in `text`, empty when there is none.
std::string sanitizerReport(const std::string& text);
