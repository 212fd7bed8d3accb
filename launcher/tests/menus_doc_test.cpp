// The complete menus of the menu reference (docs/MENUS.md) and the shipped sample menu pass `kel6 --check` as they
// stand, so the reference and the sample stay true. A menu of the reference is an ```ini block whose first line
// is "; NAME.ini: ...". The pictures they name are made as small BMP files and the programs they start as
// stand-ins on PATH: what is checked is the menu itself.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kel6_test_files.h"
#include "program_run.h"

namespace {

struct Example {
    std::string name;
    std::vector<std::string> lines;
};

std::vector<Example> examplesIn(const std::string& markdown) {
    std::vector<Example> examples;
    std::istringstream in(markdown);
    std::string line;
    Example* open = nullptr;
    while (std::getline(in, line)) {
        if (!open && line == "```ini") {
            examples.push_back({});
            open = &examples.back();
        } else if (open && line == "```") {
            open = nullptr;
        } else if (open) {
            if (open->lines.empty() && line.rfind("; ", 0) == 0) open->name = line.substr(2, line.find(':') - 2);
            open->lines.push_back(line);
        }
    }
    return examples;
}

// The value of every "n_Bmp=" and "n_BmpSet=" line.
std::vector<std::string> picturesOf(const Example& example) {
    std::vector<std::string> pictures;
    for (const std::string& line : example.lines) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        if (key.size() > 4 && (key.ends_with("_Bmp") || key.ends_with("_BmpSet")))
            pictures.push_back(line.substr(eq + 1));
    }
    return pictures;
}

void writeStandInProgram(const std::string& path) {
    writeBytes(path, "#!/bin/sh\nexit 0\n");
    ::chmod(path.c_str(), 0755);
}

std::string sourceText(const std::string& relative) {
    std::ifstream file(SUITE_SOURCE_DIR "/" + relative, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Writes the menus into the launcher's folder (as the reference says: a portable suite folder here, where
// "exerunwait" runs the launcher a menu opens) with their pictures and stand-ins for the programs they start,
// and runs `kel6 --check` on each from that folder; the menus they open are checked with them.
void expectEveryMenuPasses(const std::vector<Example>& menus) {
    TempFolder root;
    const std::filesystem::path dir = root.dir();
    const auto in = [&](const std::string& name) { return (dir / name).string(); };
    const std::string kel6 = portableLauncherIn(root.path());
    std::filesystem::create_directories(dir / "bin");
    // The suite's own programs (found beside kel6 when it is installed) and the viewer the menus use.
    for (const char* program : {"hop4", "gridpen", "cmdpad", "xmessage"}) {
        writeStandInProgram(in(std::string("bin/") + program));
    }
    writeBytes(in("note.txt"), "note\n");

    for (const Example& menu : menus) {
        ASSERT_FALSE(menu.name.empty()) << "a menu block begins with \"; NAME.ini: ...\"";
        writeSjisLines(in(menu.name), menu.lines);
        for (const std::string& picture : picturesOf(menu)) {
            std::filesystem::create_directories((dir / picture).parent_path());
            writeTinyBmp(in(picture));
        }
    }
    for (const Example& menu : menus) {
        const ProgramRun run =
            runProgram({kel6, "--check", menu.name},
                       {.workingFolder = dir.string(), .env = {{"PATH", in("bin") + ":/usr/bin:/bin"}}});
        EXPECT_EQ(run.status, 0) << menu.name;
        EXPECT_EQ(run.out + run.err, "") << menu.name;
    }
}

TEST(MenusReference, EveryCompleteMenuPassesTheCheck) {
    const std::vector<Example> examples = examplesIn(sourceText("docs/MENUS.md"));
    ASSERT_GE(examples.size(), 3u) << "the reference shows three complete menus";
    expectEveryMenuPasses(examples);
}

// The sample menu shipped beside the programs (its source is UTF-8; the build writes it in Shift-JIS).
TEST(MenusReference, TheShippedSampleMenuPassesTheCheck) {
    Example sample{"index.ini", {}};
    std::istringstream lines(sourceText("data/root/index.ini"));
    for (std::string line; std::getline(lines, line);) sample.lines.push_back(line);
    ASSERT_GT(sample.lines.size(), 10u);
    // Its pictures are made from sheets by the build: "menu/game.bmp" and so on.
    expectEveryMenuPasses({sample});
}

}  // namespace
