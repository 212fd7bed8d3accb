// The stage tools as a user starts them: a stage folder named relative to the working folder
// ("hop4-shot data/草原 out --at 10" from the suite folder) finds the program folder two levels up, the
// same as an absolute one.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "map_text.h"
#include "stage_folder.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(StageFolderArgument, ResolvedAgainstTheWorkingFolder) {
    const fs::path cwd = fs::current_path();
    struct Case {
        std::string argument;
        fs::path stage, program;
        const char* name;
    } cases[] = {
        {"data/草原", cwd / "data/草原", cwd, "草原"},
        {"data/草原/", cwd / "data/草原", cwd, "草原"},
        {"./data/./草原//", cwd / "data/草原", cwd, "草原"},
        {"草原", cwd / "草原", cwd.parent_path(), "草原"},
        {".", cwd, cwd.parent_path().parent_path(), nullptr},
        {"suite/x/../data/高所", cwd / "suite/data/高所", cwd / "suite", "高所"},
        {"/opt/hop4/data/洞窟３/", "/opt/hop4/data/洞窟３", "/opt/hop4", "洞窟３"},
    };
    for (const Case& c : cases) {
        const hop4::StageFolder f = hop4::ResolveStageFolder(c.argument);
        EXPECT_EQ(f.stage, c.stage.string()) << c.argument;
        EXPECT_EQ(f.program, c.program.string()) << c.argument;
        EXPECT_EQ(f.name, c.name ? std::string(c.name) : cwd.filename().string()) << c.argument;
    }
}

// Runs `command` in `folder` through the shell; the exit status, its output in `log`.
int RunIn(const fs::path& folder, const std::string& command, const fs::path& log) {
    const std::string line = "cd '" + folder.string() + "' && " + command + " >'" + log.string() + "' 2>&1";
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(StageTools, TakeAStageFolderRelativeToTheWorkingFolder) {
    const fs::path suite = std::getenv("HOP4_SUITE_DIR");
    const fs::path tools = std::getenv("HOP4_TOOLS_DIR");
    ASSERT_TRUE(fs::exists(suite / "data/草原/map.txt")) << suite;
    TempFolder out;
    const fs::path log = out.dir() / "log.txt";

    // The picture tool needs the font and the hero from the program folder.
    ASSERT_EQ(RunIn(suite, "'" + (tools / "hop4-shot").string() + "' data/草原 '" + (out.dir() / "shot").string() +
                               "' --at 3",
                    log),
              0)
        << ReadFile(log);
    EXPECT_EQ(fs::file_size(out.dir() / "shot-3.bmp"), 54u + 320 * 240 * 3);

    ASSERT_EQ(RunIn(suite / "data", "'" + (suite / "hop4-trace").string() + "' ./草原/ --frames 3", log), 0)
        << ReadFile(log);
    const std::string trace = ReadFile(log);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 3) << trace;

    // hop4-solve is shipped beside the programs (the map editor runs it).
    ASSERT_EQ(RunIn(suite, "'" + (suite / "hop4-solve").string() + "' --quick data/草原", log), 0) << ReadFile(log);
    EXPECT_NE(ReadFile(log).find("finishable"), std::string::npos) << ReadFile(log);
}

}  // namespace
