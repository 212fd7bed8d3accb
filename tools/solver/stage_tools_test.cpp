// The stage tools as a user starts them: a stage folder named relative to the working folder
// ("hop4-shot data/草原 out --at 10" from the suite folder) finds the program folder two levels up, the
// same as an absolute one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "map_text.h"
#include "program_run.h"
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

TEST(StageTools, TakeAStageFolderRelativeToTheWorkingFolder) {
    const fs::path suite = std::getenv("HOP4_SUITE_DIR");
    const fs::path tools = std::getenv("HOP4_TOOLS_DIR");
    ASSERT_TRUE(fs::exists(suite / "data/草原/map.txt")) << suite;
    TempFolder out;
    // What a program wrote, its output and its errors together.
    const auto log = [](const ProgramRun& run) { return run.out + run.err; };

    // The picture tool needs the font and the hero from the program folder.
    const ProgramRun shot =
        runProgram({(tools / "hop4-shot").string(), "data/草原", (out.dir() / "shot").string(), "--at", "3"},
                   {.workingFolder = suite.string()});
    ASSERT_EQ(shot.status, 0) << log(shot);
    EXPECT_EQ(fs::file_size(out.dir() / "shot-3.bmp"), 54u + 320 * 240 * 3);

    const ProgramRun trace = runProgram({(suite / "hop4-trace").string(), "./草原/", "--frames", "3"},
                                        {.workingFolder = (suite / "data").string()});
    const std::string traced = log(trace);
    ASSERT_EQ(trace.status, 0) << traced;
    EXPECT_EQ(std::count(traced.begin(), traced.end(), '\n'), 3) << traced;

    // hop4-solve is shipped beside the programs (the map editor runs it).
    const ProgramRun solve =
        runProgram({(suite / "hop4-solve").string(), "--quick", "data/草原"}, {.workingFolder = suite.string()});
    ASSERT_EQ(solve.status, 0) << log(solve);
    EXPECT_NE(log(solve).find("finishable"), std::string::npos) << log(solve);
}

}  // namespace
