// Runs a real program to its end, as a user would start it from a shell but with no shell in between: its
// own environment, a working folder, standard input from a text (or /dev/null), standard output and error
// caught in files.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

struct ProgramRun {
    int status = -1;  // the exit status; 128 + signal when killed; -1 when it did not end in time or start
    std::string out, err;
};

struct ProgramRunOptions {
    std::string workingFolder{};                              // "" = the test's own
    std::map<std::string, std::optional<std::string>> env{};  // set (a value) or removed (nullopt); the rest kept
    std::string input{};                                      // what it reads on standard input ("": nothing)
    int timeLimitSeconds = 120;                               // generous: sanitizer builds on a busy machine
};

// `outputFolder` receives the files the output goes to (named after `tag`); "" = a temporary folder of the
// run's own.
ProgramRun runProgram(const std::vector<std::string>& argv, const ProgramRunOptions& options = {},
                      const std::string& outputFolder = "", const std::string& tag = "program");
