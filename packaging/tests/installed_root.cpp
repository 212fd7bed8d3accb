#include "installed_root.h"

#include <filesystem>

#include "program_run.h"

Outcome installSuiteInto(const std::string& root, const std::string& outputFolder) {
    std::filesystem::create_directories(root);
    for (const char* component : {"hop4", "hop4-data", "gridpen", "kel6", "kel6-uinput", "cmdpad"}) {
        ProgramRunOptions options;
        options.env["DESTDIR"] = root;
        const ProgramRun run =
            runProgram({SUITE_CMAKE, "--install", SUITE_BUILD_DIR, "--prefix", "/usr", "--component", component},
                       options, outputFolder, std::string("install-") + component);
        if (run.status != 0) return Outcome::failed(std::string("installing ") + component + ": " + run.out + run.err);
    }
    return Outcome::done();
}
