#include "program_run.h"

#include <chrono>

#include "child_process.h"

ProgramRun runProgram(const std::vector<std::string>& argv, const ProgramRunOptions& options,
                      const std::string& outputFolder, const std::string& tag) {
    ChildProcess::Options child;
    child.argv = argv;
    child.workingFolder = options.workingFolder;
    for (const auto& [name, value] : options.env) {
        if (value) {
            child.setEnv.push_back(name + "=" + *value);
        } else {
            child.unsetEnv.push_back(name);
        }
    }
    child.outputFolder = outputFolder;
    child.tag = tag;
    child.input = options.input;

    ProgramRun run;
    ChildProcess process(child);  // killed when it has not ended in time
    if (process.started()) run.status = process.waitForExit(std::chrono::seconds(options.timeLimitSeconds));
    run.out = process.output();
    run.err = process.errors();
    return run;
}
