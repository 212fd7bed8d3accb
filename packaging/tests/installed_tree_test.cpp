// The suite as a package installs it: `cmake --install` of this build with DESTDIR into a temporary root
// (prefix /usr), then the programs started from that root by a user whose home is a temporary folder. They
// must find their read-only files from their own location, keep the user's files in the XDG folders of that
// home, never write into the tree, and say on stderr when a file of the user cannot be written.
#include <gtest/gtest.h>

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "installed_root.h"
#include "program_run.h"
#include "sjis.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Every file and folder under `root` with its size and time, to show that nothing there changed.
std::map<std::string, std::string> snapshot(const std::string& root) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string state = entry.is_directory() ? "dir" : std::to_string(entry.file_size());
        state += "@" + std::to_string(entry.last_write_time().time_since_epoch().count());
        out[entry.path().string()] = state;
    }
    return out;
}

class InstalledTree : public ::testing::Test {
protected:
    static TempFolder* install_;
    static std::string root_;

    static void SetUpTestSuite() {
        install_ = new TempFolder();
        root_ = install_->file("root");
        const Outcome installed = installSuiteInto(root_, install_->path());
        ASSERT_TRUE(installed.ok()) << installed.reason();
    }
    static void TearDownTestSuite() {
        delete install_;
        install_ = nullptr;
    }

    TempFolder dir;  // the user's side: home, XDG folders, output files
    std::string home = dir.file("home");

    void SetUp() override { fs::create_directories(home); }

    std::string in(const std::string& relative) const { return root_ + "/" + relative; }

    // The user's environment: this home, no XDG values (their defaults apply) unless the test sets them,
    // no display or session bus of the machine, SDL and Qt without a screen.
    ProgramRunOptions asUser() const {
        ProgramRunOptions options;
        options.workingFolder = home;
        options.env = {{"HOME", home},
                       {"XDG_CONFIG_HOME", std::nullopt},
                       {"XDG_STATE_HOME", std::nullopt},
                       {"XDG_RUNTIME_DIR", dir.path()},
                       {"DISPLAY", std::nullopt},
                       {"WAYLAND_DISPLAY", std::nullopt},
                       {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + dir.file("no-bus")},
                       {"SDL_VIDEODRIVER", "dummy"},
                       {"SDL_AUDIODRIVER", "dummy"},
                       {"QT_QPA_PLATFORM", "offscreen"},
                       {"HOP4_WINDOWED", std::nullopt}};
        return options;
    }
    ProgramRun run(const std::vector<std::string>& argv, const ProgramRunOptions& options, const std::string& tag) {
        return runProgram(argv, options, dir.path(), tag);
    }
};

// The version of the top entry of debian/changelog, read here on its own: the one place that holds it.
std::string changelogVersion() {
    const std::string changelog = readBytes(std::string(SUITE_SOURCE_DIR) + "/debian/changelog");
    const size_t open = changelog.find(" ("), close = changelog.find(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return "(no version in debian/changelog)";
    return changelog.substr(open + 2, close - open - 2);
}

TempFolder* InstalledTree::install_ = nullptr;
std::string InstalledTree::root_;

TEST_F(InstalledTree, FilesLandWhereDebianPolicyPutsThem) {
    for (const char* file : {"usr/games/hop4",
                             "usr/games/hop4-solve",
                             "usr/games/hop4-trace",
                             "usr/games/hop4-shot",
                             "usr/games/gridpen",
                             "usr/games/gridpen-cli",
                             "usr/bin/kel6",
                             "usr/bin/cmdpad",
                             "usr/bin/menupen",
                             "usr/share/games/hop4/data/font16.bin",
                             "usr/share/games/hop4/data/syujinkou.bmp",
                             "usr/share/games/hop4/data/草原/map.txt",
                             "usr/share/gridpen/NewFile.TXT",
                             "usr/share/kel6/index.ini",
                             "usr/share/kel6/st1b.wav",
                             "usr/share/kel6/menu/game.bmp",
                             "usr/lib/udev/rules.d/70-kel6-uinput.rules",
                             "usr/share/doc/kel6/MENUS.md",
                             "usr/share/applications/org.hop4suite.hop4.desktop",
                             "usr/share/metainfo/org.hop4suite.kel6.metainfo.xml",
                             "usr/share/icons/hicolor/64x64/apps/org.hop4suite.gridpen.png",
                             "usr/share/man/man6/hop4.6",
                             "usr/share/man/man6/hop4-shot.6",
                             "usr/share/man/man6/gridpen-cli.6",
                             "usr/share/man/man1/cmdpad.1",
                             "usr/share/man/man1/menupen.1"}) {
        EXPECT_TRUE(fs::is_regular_file(in(file))) << file;
    }
    std::set<std::string> underUsr;
    for (const auto& entry : fs::directory_iterator(in("usr"))) underUsr.insert(entry.path().filename().string());
    EXPECT_EQ(underUsr, (std::set<std::string>{"bin", "games", "lib", "share"}));
    EXPECT_EQ(readBytes(in("usr/share/icons/hicolor/64x64/apps/org.hop4suite.gridpen.png")).substr(1, 3), "PNG");
}

// What the desktop shows: every entry starts a program of the tree and has its icon, its metainfo and the
// program's manual page beside it.
TEST_F(InstalledTree, EveryDesktopEntryStartsAnInstalledProgramWithItsIconMetainfoAndManualPage) {
    std::set<std::string> ids;
    for (const auto& entry : fs::directory_iterator(in("usr/share/applications"))) {
        const std::string id = entry.path().stem().string();
        ids.insert(id);
        std::map<std::string, std::string> keys;
        std::istringstream lines(readBytes(entry.path().string()));
        for (std::string line; std::getline(lines, line);) {
            const size_t equals = line.find('=');
            if (equals != std::string::npos) keys.emplace(line.substr(0, equals), line.substr(equals + 1));
        }
        const std::string program = keys["Exec"].substr(0, keys["Exec"].find(' '));
        EXPECT_EQ(keys["Icon"], id);
        EXPECT_TRUE(fs::is_regular_file(in("usr/bin/" + program)) || fs::is_regular_file(in("usr/games/" + program)))
            << id << " starts " << program;
        // The window a program opens carries its entry's name as its class, so the desktop ties them.
        EXPECT_EQ(keys["StartupWMClass"], id);
        // Every size a desktop asks for, each a PNG of that size (the width and height of its IHDR chunk).
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const std::string side = std::to_string(size);
            const std::string png =
                readBytes(in("usr/share/icons/hicolor/" + side + "x" + side + "/apps/" + id + ".png"));
            ASSERT_GE(png.size(), 24u) << id << " " << size;
            EXPECT_EQ(png.substr(1, 3), "PNG");
            const auto at = [&](size_t i) { return static_cast<unsigned char>(png[i]); };
            EXPECT_EQ((at(16) << 24 | at(17) << 16 | at(18) << 8 | at(19)), size) << id;
            EXPECT_EQ((at(20) << 24 | at(21) << 16 | at(22) << 8 | at(23)), size) << id;
        }
        EXPECT_TRUE(fs::is_regular_file(in("usr/share/metainfo/" + id + ".metainfo.xml"))) << id;
        EXPECT_TRUE(fs::is_regular_file(in("usr/share/man/man1/" + program + ".1")) ||
                    fs::is_regular_file(in("usr/share/man/man6/" + program + ".6")))
            << program;
    }
    EXPECT_EQ(ids, (std::set<std::string>{"org.hop4suite.hop4", "org.hop4suite.gridpen", "org.hop4suite.kel6",
                                          "org.hop4suite.cmdpad", "org.hop4suite.menupen"}));
}

// The paths the Debian packages take from the installed tree, each with the debian/*.install that names it.
std::vector<std::pair<std::string, std::string>> pathsThePackagesShip() {
    std::vector<std::pair<std::string, std::string>> shipped;
    for (const auto& list : fs::directory_iterator(std::string(SUITE_SOURCE_DIR) + "/debian")) {
        if (list.path().extension() != ".install") continue;
        std::istringstream lines(readBytes(list.path().string()));
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line[0] != '#') shipped.emplace_back(line, list.path().filename().string());
        }
    }
    return shipped;
}

// Whether a line of a debian/*.install takes `file` (relative to the root): the file itself, a file in that
// folder, or a match of dh_install's wildcards.
bool lineTakes(const std::string& line, const std::string& file) {
    return fnmatch(line.c_str(), file.c_str(), FNM_PATHNAME) == 0 ||
           fnmatch((line + "/*").c_str(), file.c_str(), 0) == 0;
}

// Every installed file goes into exactly one of the Debian packages: a file no debian/*.install names would be
// left out, a file two of them name would make the packages conflict.
TEST_F(InstalledTree, EveryInstalledFileIsShippedByExactlyOnePackage) {
    const auto shipped = pathsThePackagesShip();
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
        if (!entry.is_regular_file()) continue;
        const std::string file = fs::relative(entry.path(), root_).string();
        std::set<std::string> lists;
        for (const auto& [path, list] : shipped) {
            if (lineTakes(path, file)) lists.insert(list);
        }
        EXPECT_EQ(lists.size(), 1u) << file << " is in " << lists.size() << " debian/*.install"
                                    << (lists.empty() ? "" : ": " + *lists.begin() + "…");
    }
}

// And the other way: a path a debian/*.install names that the build no longer installs fails the package build
// ("missing files"); it fails here first, in the test run. A pattern must take at least one installed file.
TEST_F(InstalledTree, EveryPathAPackageShipsIsInstalled) {
    const auto shipped = pathsThePackagesShip();
    ASSERT_FALSE(shipped.empty());
    std::vector<std::string> installed;
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
        if (entry.is_regular_file()) installed.push_back(fs::relative(entry.path(), root_).string());
    }
    for (const auto& [path, list] : shipped) {
        const bool found = path.find_first_of("*?[") == std::string::npos
                               ? fs::exists(in(path))
                               : std::any_of(installed.begin(), installed.end(),
                                             [&](const std::string& file) { return lineTakes(path, file); });
        EXPECT_TRUE(found) << list << " names " << path << ", which the build does not install";
    }
}

TEST_F(InstalledTree, EveryManualPageAndMetainfoReleaseShowsTheChangelogsVersion) {
    const std::string version = changelogVersion();
    EXPECT_EQ(version, SUITE_VERSION) << "the build read another version than debian/changelog's";
    int pages = 0;
    for (const char* folder : {"usr/share/man/man1", "usr/share/man/man6"}) {
        for (const auto& page : fs::directory_iterator(in(folder))) {
            const std::string text = readBytes(page.path().string());
            const std::string header = text.substr(0, text.find('\n'));
            EXPECT_NE(header.find("\"hop4 suite " + version + "\""), std::string::npos)
                << page.path() << ": " << header;
            EXPECT_EQ(header.find('@'), std::string::npos) << header;
            ++pages;
        }
    }
    EXPECT_EQ(pages, 9);
    int releases = 0;
    for (const auto& metainfo : fs::directory_iterator(in("usr/share/metainfo"))) {
        const std::string text = readBytes(metainfo.path().string());
        EXPECT_NE(text.find("<release version=\"" + version + "\" date=\""), std::string::npos) << metainfo.path();
        EXPECT_EQ(text.find('@'), std::string::npos) << metainfo.path();
        ++releases;
    }
    EXPECT_EQ(releases, 5);
}

// The guides users read: the launcher's package holds the menu reference its --help names, every program's
// package its programs' pages of docs/ whole, with the pages on files and on the desktop, and no building
// instructions.
TEST_F(InstalledTree, EachPackageShipsItsUsersGuide) {
    const auto page = [](const std::string& name) {
        return readBytes(std::string(SUITE_SOURCE_DIR) + "/docs/" + name);
    };
    EXPECT_EQ(readBytes(in("usr/share/doc/kel6/MENUS.md")), page("MENUS.md"));
    EXPECT_EQ(readBytes(in("usr/share/doc/gridpen/STAGES.md")), page("STAGES.md"));
    const std::vector<std::pair<std::string, std::vector<std::string>>> guides = {{"hop4", {"hop4.md"}},
                                                                                  {"gridpen", {"gridpen.md"}},
                                                                                  {"kel6", {"kel6.md", "menupen.md"}},
                                                                                  {"cmdpad", {"cmdpad.md"}}};
    for (const auto& [package, pages] : guides) {
        const std::string guide = readBytes(in("usr/share/doc/" + package + "/README.md"));
        for (const std::string& name : pages) {
            EXPECT_NE(guide.find(page(name)), std::string::npos) << package << " lacks " << name;
        }
        EXPECT_NE(guide.find(page("files.md")), std::string::npos) << package;
        EXPECT_NE(guide.find(page("desktop.md")), std::string::npos) << package;
        EXPECT_EQ(guide.find("./suite test"), std::string::npos) << package;
    }
}

// An account whose PATH lacks the games folder (root's) still has the sample menu's programs: the installed
// launcher looks in its prefix's games and bin folders, and its check says what starting would find.
TEST_F(InstalledTree, TheLaunchersCheckFindsTheSuitesProgramsWithoutTheGamesFolderOnPath) {
    ProgramRunOptions options = asUser();
    options.env["PATH"] = "/usr/bin:/bin";
    const ProgramRun check = run({in("usr/bin/kel6"), "--check", in("usr/share/kel6/index.ini")}, options, "check");
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    EXPECT_EQ(check.out, "");
}

TEST_F(InstalledTree, TheMenuEditorRefusesArgumentsItDoesNotKnow) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--verbose"}, {"a.ini", "b.ini"}, {"--help", "--version"}}) {
        std::vector<std::string> argv{in("usr/bin/menupen")};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        const ProgramRun editor = run(argv, asUser(), "menupen-wrong");
        EXPECT_EQ(editor.status, 2) << arguments.front() << editor.err;
        EXPECT_NE(editor.err.find("usage: menupen [MENU_FILE]"), std::string::npos) << editor.err;
        EXPECT_EQ(editor.out, "");
    }
    EXPECT_FALSE(fs::exists(home + "/.local")) << "a refused command line writes nothing";
}

TEST_F(InstalledTree, EveryProgramAnswersHelpAndVersionFromTheExtractedRoot) {
    for (const char* program :
         {"usr/games/hop4", "usr/games/hop4-solve", "usr/games/hop4-trace", "usr/games/hop4-shot", "usr/games/gridpen",
          "usr/games/gridpen-cli", "usr/bin/kel6", "usr/bin/cmdpad", "usr/bin/menupen"}) {
        const std::string name = fs::path(program).filename().string();
        const ProgramRun version = run({in(program), "--version"}, asUser(), name + "-version");
        EXPECT_EQ(version.status, 0) << name << version.err;
        EXPECT_EQ(version.out, name + " " + changelogVersion() + "\n");
        const ProgramRun help = run({in(program), "--help"}, asUser(), name + "-help");
        EXPECT_EQ(help.status, 0) << name << help.err;
        EXPECT_NE(help.out.find(name), std::string::npos) << help.out;
        EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
    }
    EXPECT_FALSE(fs::exists(home + "/.config")) << "asking for help writes nothing";
}

TEST_F(InstalledTree, TheGameReadsItsDataFromTheTreeAndWritesItsSettingsIntoTheUsersHome) {
    const auto before = snapshot(root_);
    // A stage that is not there: the game reads and writes its settings, then ends on the missing stage.
    const ProgramRun missing = run({in("usr/games/hop4"), "無い"}, asUser(), "missing");
    EXPECT_EQ(missing.status, 1) << missing.err;
    EXPECT_NE(missing.err.find(in("usr/share/games/hop4/data/無い")), std::string::npos) << missing.err;
    const std::string settings = readBytes(home + "/.config/hop4/hop4.ini");
    EXPECT_NE(settings.find(sjis::encode("[設定]")), std::string::npos) << settings;
    EXPECT_EQ(before, snapshot(root_)) << "the installed tree is never written";

    // The XDG value, where one is set, wins over the default under the home.
    ProgramRunOptions custom = asUser();
    custom.env["XDG_CONFIG_HOME"] = dir.file("config");
    EXPECT_EQ(run({in("usr/games/hop4"), "無い"}, custom, "xdg").status, 1);
    EXPECT_TRUE(fs::is_regular_file(dir.file("config/hop4/hop4.ini")));
}

TEST_F(InstalledTree, OneUsersBadSettingDoesNotStopAnotherUsersGame) {
    const std::string other = dir.file("other-home");
    fs::create_directories(home + "/.config/hop4");
    fs::create_directories(other);
    writeBytes(home + "/.config/hop4/hop4.ini", sjis::encode("[設定]\r\n情報表示=yes\r\n"));
    const ProgramRun first = run({in("usr/games/hop4"), "無い"}, asUser(), "bad");
    EXPECT_EQ(first.status, 1);
    EXPECT_NE(first.err.find("情報表示"), std::string::npos) << first.err;

    ProgramRunOptions second = asUser();
    second.env["HOME"] = other;
    const ProgramRun good = run({in("usr/games/hop4"), "無い"}, second, "good");
    EXPECT_EQ(good.status, 1);
    EXPECT_EQ(good.err.find("情報表示"), std::string::npos) << good.err;
    EXPECT_NE(good.err.find("無い"), std::string::npos) << good.err;
}

TEST_F(InstalledTree, ASettingsFileThatCannotBeWrittenIsNamedOnStderrAndTheGameGoesOn) {
    // A plain file where the configuration folder should be: no account, root included, can write there.
    writeBytes(dir.file("not-a-folder"), "x");
    ProgramRunOptions options = asUser();
    options.env["XDG_CONFIG_HOME"] = dir.file("not-a-folder");
    const ProgramRun game = run({in("usr/games/hop4"), "無い"}, options, "unwritable");
    EXPECT_EQ(game.status, 1);
    EXPECT_NE(game.err.find("設定ファイルに書けません"), std::string::npos) << game.err;
    EXPECT_NE(game.err.find(dir.file("not-a-folder")), std::string::npos) << game.err;
    EXPECT_NE(game.err.find(in("usr/share/games/hop4/data/無い")), std::string::npos) << "the game went on";
}

TEST_F(InstalledTree, TheStageToolsFindTheFontAndPicturesBesideAnInstalledStage) {
    const ProgramRun trace =
        run({in("usr/games/hop4-trace"), in("usr/share/games/hop4/data/草原"), "--frames", "3"}, asUser(), "trace");
    EXPECT_EQ(trace.status, 0) << trace.err;
    EXPECT_EQ(std::count(trace.out.begin(), trace.out.end(), '\n'), 3) << trace.out;
}

TEST_F(InstalledTree, TheLauncherStartsOnTheUsersOwnCopyOfTheSampleMenu) {
    const auto before = snapshot(root_);
    // Without a display the menu is listed on the terminal; the end of its input ends the launcher as
    // screens that can no longer show a menu do (status 1).
    const ProgramRun launcher = run({in("usr/bin/kel6")}, asUser(), "kel6");
    EXPECT_EQ(launcher.status, 1) << launcher.err;
    EXPECT_NE(launcher.err.find("kel6: the input of the terminal menu has ended"), std::string::npos) << launcher.err;
    const std::string menu = readBytes(home + "/.config/kel6/index.ini");
    EXPECT_NE(menu.find("exerunwait hop4"), std::string::npos) << menu;
    EXPECT_NE(launcher.out.find("ゲームであそぶ"), std::string::npos) << launcher.out;
    EXPECT_FALSE(fs::exists(home + "/index.ini")) << "nothing is made in the working folder";
    EXPECT_EQ(before, snapshot(root_));

    // The user's menu is theirs: a second start does not copy the sample over it.
    std::string own = menu;
    const std::string sample = sjis::encode("ゲームであそぶ"), mine = sjis::encode("わたしのゲーム");
    ASSERT_NE(own.find(sample), std::string::npos);
    own.replace(own.find(sample), sample.size(), mine);
    writeBytes(home + "/.config/kel6/index.ini", own);
    const ProgramRun again = run({in("usr/bin/kel6")}, asUser(), "kel6-again");
    EXPECT_EQ(again.status, 1) << again.err;
    EXPECT_NE(again.out.find("わたしのゲーム"), std::string::npos) << again.out;
}

}  // namespace
