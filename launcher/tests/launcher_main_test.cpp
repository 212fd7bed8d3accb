// The main cycle with scripted screens: which screen, what each word does, re-reading the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "kel6_test_files.h"
#include "launcher_main.h"
#include "menu_definition.h"
#include "recording_platform.h"

namespace {

// Each cycle's screen runs the next step of the script: it sees the menu and may choose.
using Step = std::function<void(MenuScreenKind, MenuDefinition&)>;

class ScriptedScreens : public MenuScreenFactory {
public:
    std::vector<Step> script;
    std::vector<MenuScreenKind> shown;
    RecordingPlatform* platform = nullptr;  // told when a screen has been released

    void screenReleased() override {
        if (platform) platform->effects.push_back("screen released");
    }

    std::unique_ptr<MenuScreen> create(MenuScreenKind kind) override {
        shown.push_back(kind);
        if (shown.size() > script.size()) throw MenuScreenGone("script ended");
        return std::make_unique<Screen>(script[shown.size() - 1], kind);
    }

private:
    struct Screen : MenuScreen {
        Screen(Step s, MenuScreenKind k) : step(std::move(s)), kind(k) {}
        void 同期(MenuDefinition& menu) override { step(kind, menu); }
        Step step;
        MenuScreenKind kind;
    };
};

Step choose(int32_t item) {
    return [item](MenuScreenKind, MenuDefinition& menu) { menu.DL_Index = item; };
}

class Kel6MainCycle : public testing::Test {
protected:
    RecordingPlatform platform;
    ScriptedScreens screens;
    TempFolder dir;
    std::string path = dir.file("menu.ini");

    void writeMenu(const std::string& gtype, const std::vector<std::string>& words) {
        std::vector<std::string> file = {"[Kel6]", "GType=" + gtype, "Kel_Gc_Max=" + std::to_string(words.size()),
                                         "[HM1.4]"};
        for (size_t i = 0; i < words.size(); ++i) file.push_back(std::to_string(i + 1) + "_DVC=" + words[i]);
        file.insert(file.end(), {"[DVC]", "\\1=*beep", "\\2=beep", "\\3=return", "\\4=*key", "\\5=key 1", "\\6=return",
                                 "\\7=code_end"});
        writeSjisLines(path, file);
    }
};

TEST_F(Kel6MainCycle, StopRunsBlocksUntilStopThenTurnsTheSaverBackOn) {
    // The platform hands the keyboard on once the screen is gone, before the block's keys.
    struct HandingOnPlatform : RecordingPlatform {
        void menuHidden() override { effects.push_back("menu hidden"); }
    } platform;
    writeMenu("Gx", {"*beep", "*key", "stop"});
    screens.script = {choose(1), choose(2), choose(3)};
    screens.platform = &platform;  // the screen is gone before its block runs
    EXPECT_EQ(kel6::Main(path, platform, screens), 0);
    EXPECT_EQ(platform.effects,
              (std::vector<std::string>{"saver off", "screen released", "menu hidden", "beep", "screen released",
                                        "menu hidden", "key 49", "screen released", "menu hidden", "saver on"}));
    EXPECT_EQ(screens.shown.size(), 3u);
}

TEST_F(Kel6MainCycle, EndAndAnEmptyWordEndAtOnceWithTheSaverLeftOff) {
    for (const char* word : {"end", ""}) {
        writeMenu("", {"*beep", word});
        RecordingPlatform fresh;
        ScriptedScreens s;
        s.script = {choose(2)};
        EXPECT_EQ(kel6::Main(path, fresh, s), 0) << word;
        EXPECT_EQ(fresh.effects, std::vector<std::string>{"saver off"}) << word;
    }
}

TEST_F(Kel6MainCycle, WordsCompareExactly) {
    // "Stop" is an ordinary label: it names no line, so nothing runs and the menu comes again.
    writeMenu("", {"Stop", "END", "stop"});
    screens.script = {choose(1), choose(2), choose(3)};
    EXPECT_EQ(kel6::Main(path, platform, screens), 0);
    EXPECT_EQ(screens.shown.size(), 3u);
    EXPECT_EQ(platform.effects, (std::vector<std::string>{"saver off", "saver on"}));
}

TEST_F(Kel6MainCycle, AWindowClosedWithoutAChoiceShowsTheMenuAgain) {
    writeMenu("", {"*beep", "stop"});
    screens.script = {choose(0), choose(7), choose(-3), choose(1), choose(2)};
    EXPECT_EQ(kel6::Main(path, platform, screens), 0);
    EXPECT_EQ(screens.shown.size(), 5u);
    EXPECT_EQ(platform.effects, (std::vector<std::string>{"saver off", "beep", "saver on"}));
}

TEST_F(Kel6MainCycle, ScreenFollowsGTypeExactly) {
    struct Case {
        const char* gtype;
        MenuScreenKind kind;
    };
    for (Case c : {Case{"Fz", MenuScreenKind::Pictures}, Case{"Gx", MenuScreenKind::TextGrid},
                   Case{"Gy", MenuScreenKind::LargeText}, Case{"gx", MenuScreenKind::Pictures},
                   Case{"GY", MenuScreenKind::Pictures}, Case{"", MenuScreenKind::Pictures},
                   Case{"picture", MenuScreenKind::Pictures}}) {
        EXPECT_EQ(screenKindFor(c.gtype), c.kind) << c.gtype;
    }
    writeMenu("Gy", {"stop"});
    screens.script = {choose(1)};
    kel6::Main(path, platform, screens);
    EXPECT_EQ(screens.shown, std::vector<MenuScreenKind>{MenuScreenKind::LargeText});
}

TEST_F(Kel6MainCycle, EveryCycleReadsTheFileAfresh) {
    writeMenu("", {"*beep", "stop"});
    screens.script = {[&](MenuScreenKind, MenuDefinition& menu) {
                          EXPECT_EQ(menu.itemCount(), 2);
                          menu.DL_Index = 1;
                          // Edited while the block runs (as the command editor would): seen by the next cycle.
                          writeMenu("Gx", {"*key", "*beep", "stop"});
                      },
                      [&](MenuScreenKind kind, MenuDefinition& menu) {
                          EXPECT_EQ(kind, MenuScreenKind::TextGrid);
                          EXPECT_EQ(menu.itemCount(), 3);
                          EXPECT_EQ(menu.DL_Index, 0);  // nothing of the last cycle's object survives
                          menu.DL_Index = 1;
                      },
                      choose(3)};
    EXPECT_EQ(kel6::Main(path, platform, screens), 0);
    EXPECT_EQ(platform.effects, (std::vector<std::string>{"saver off", "beep", "key 49", "saver on"}));
}

TEST_F(Kel6MainCycle, AMissingFileIsCreatedWithDefaultsAndAnUnwritableOneStillRuns) {
    screens.script = {[](MenuScreenKind kind, MenuDefinition& menu) {
        EXPECT_EQ(kind, MenuScreenKind::Pictures);
        EXPECT_EQ(menu.itemCount(), 6);  // six empty items: choosing one ends the launcher
        menu.DL_Index = 1;
    }};
    EXPECT_EQ(kel6::Main(path, platform, screens), 0);
    EXPECT_TRUE(fileExists(path));
    EXPECT_EQ(readSjisLines(path).front(), "[Kel6]");

    // A menu in a folder that does not exist cannot be written: it runs on its defaults.
    ScriptedScreens s;
    s.script = {choose(0), choose(1)};
    EXPECT_EQ(kel6::Main(dir.file("no/such/folder/menu.ini"), platform, s), 0);
    EXPECT_EQ(s.shown.size(), 2u);
}

// A menu that stands at its path but cannot be read ends the launcher (status 1) at once: no screen with an empty
// menu that a switch user could not leave, no wait on a pipe, and the thing at the path stays what it was. A menu
// that an "open" line names is read the same way.
TEST_F(Kel6MainCycle, AMenuThatCannotBeReadEndsTheLauncher) {
    ASSERT_EQ(::mkfifo(dir.file("pipe.ini").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", dir.file("zero.ini"));
    std::filesystem::create_directory(dir.file("folder.ini"));
    writeBytes(dir.file("huge.ini"), "[Kel6]\r\n");
    std::filesystem::resize_file(dir.file("huge.ini"), 17 * 1024 * 1024);
    writeMenu("", {"*open"});
    std::vector<std::string> lines = readSjisLines(path);
    lines.back() = "\\7=*open";  // in place of the closing line
    lines.insert(lines.end(), {"\\8=open " + dir.file("pipe.ini"), "\\9=code_end"});
    writeSjisLines(path, lines);

    struct Case {
        std::string menu;
        std::size_t screens;  // shown before the end
    };
    const Case cases[] = {{dir.file("pipe.ini"), 0},
                          {dir.file("zero.ini"), 0},
                          {dir.file("folder.ini"), 0},
                          {dir.file("huge.ini"), 0},
                          {path, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        ScriptedScreens s;
        s.script = {choose(1), choose(1)};
        RecordingPlatform fresh;
        EXPECT_EQ(kel6::Main(c.menu, fresh, s), 1);
        EXPECT_EQ(s.shown.size(), c.screens);
        EXPECT_EQ(fresh.effects.back(), "saver on");
    }
    EXPECT_EQ(std::filesystem::status(dir.file("pipe.ini")).type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(std::filesystem::symlink_status(dir.file("zero.ini")).type(), std::filesystem::file_type::symlink);
    EXPECT_EQ(std::filesystem::file_size(dir.file("huge.ini")), 17u * 1024 * 1024);
}

TEST_F(Kel6MainCycle, ScreensThatCanNoLongerShowEndTheLauncher) {
    writeMenu("", {"*beep"});
    screens.script = {choose(1)};  // then the script ends: the screens are gone
    EXPECT_EQ(kel6::Main(path, platform, screens), 1);
    EXPECT_EQ(platform.effects, (std::vector<std::string>{"saver off", "beep", "saver on"}));
}

TEST(Kel6MenuPath, JoinedArgumentsOrIndexIniInTheCurrentFolder) {
    const char* none[] = {"kel6"};
    EXPECT_EQ(kel6::MenuPathFromArguments(1, none), "./index.ini");
    const char* one[] = {"kel6", "\"my menu.ini\""};
    EXPECT_EQ(kel6::MenuPathFromArguments(2, one), "\"my menu.ini\"");  // quotes that arrive are kept
    const char* split[] = {"kel6", "my", "", "menu.ini"};
    EXPECT_EQ(kel6::MenuPathFromArguments(4, split), "my  menu.ini");
}

TEST(Kel6MenuPath, InstalledTheUsersOwnMenuIsCopiedFromTheSampleOnce) {
    TempFolder root;
    std::filesystem::create_directories(root.file("usr/bin"));
    std::filesystem::create_directories(root.file("usr/share/kel6"));
    writeBytes(root.file("usr/share/kel6/index.ini"), "[Kel6]\r\nGType=Gx\r\n");
    const user_folders::Environment env{root.file("usr/bin"), root.file("home"), "", ""};
    std::ostringstream err;
    const std::string menu = kel6::DefaultMenuPathOf(env, err);
    EXPECT_EQ(menu, root.file("home/.config/kel6/index.ini"));
    EXPECT_EQ(readBytes(menu), "[Kel6]\r\nGType=Gx\r\n");
    EXPECT_EQ(err.str(), "");

    // Without the sample the launcher still gets its path (an empty menu) and says why on stderr.
    const user_folders::Environment bare{root.file("usr/bin"), root.file("other"), "", ""};
    std::filesystem::remove(root.file("usr/share/kel6/index.ini"));
    EXPECT_EQ(kel6::DefaultMenuPathOf(bare, err), root.file("other/.config/kel6/index.ini"));
    EXPECT_NE(err.str().find(root.file("usr/share/kel6/index.ini")), std::string::npos) << err.str();

    // A user's folder that cannot be used at all: no path, and the reason.
    std::filesystem::create_directories(root.file("file/.config"));
    writeBytes(root.file("file/.config/kel6"), "a file where the folder should be");
    std::filesystem::create_directories(root.file("loop/.config"));
    std::filesystem::create_symlink("kel6", root.file("loop/.config/kel6"));
    for (const char* home : {"file", "loop"}) {
        SCOPED_TRACE(home);
        std::ostringstream why;
        EXPECT_EQ(kel6::DefaultMenuPathOf({root.file("usr/bin"), root.file(home), "", ""}, why), "");
        EXPECT_NE(why.str().find("設定フォルダを使えません"), std::string::npos) << why.str();
    }
}

// A program the block waits for gets the hold time of the menu whose block it is; a menu without LeaveHold, none.
TEST_F(Kel6MainCycle, TheBlockWaitsWithItsOwnMenusLeaveHold) {
    struct HoldRecordingPlatform : RecordingPlatform {
        void setLeaveHold(int32_t holdMs) override { effects.push_back("leave hold " + std::to_string(holdMs)); }
    };
    for (const char* line : {"LeaveHold=5000", ""}) {
        SCOPED_TRACE(line);
        HoldRecordingPlatform platform;
        std::vector<std::string> file = {"[Kel6]",     "GType=Gx",    "Kel_Gc_Max=2", line,       "[HM1.4]",
                                         "1_DVC=*run", "2_DVC=stop",  "[DVC]",        "\\1=*run", "\\2=exerunwait prog",
                                         "\\3=return", "\\4=code_end"};
        writeSjisLines(path, file);
        screens.shown.clear();
        screens.script = {choose(1), choose(2)};
        EXPECT_EQ(kel6::Main(path, platform, screens), 0);
        const std::string hold = *line ? "leave hold 5000" : "leave hold 0";
        EXPECT_EQ(platform.effects, (std::vector<std::string>{"saver off", hold, "spawn-wait prog|", "saver on"}));
    }
}

}  // namespace
