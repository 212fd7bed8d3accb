#include "user_folders.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "temp_folder.h"

namespace {

using user_folders::Environment;
using user_folders::Layout;

TEST(UserFolders, APortableSuiteFolderKeepsEveryFileBesideThePrograms) {
    TempFolder dir;
    ASSERT_EQ(mkdir(dir.file("data").c_str(), 0755), 0);
    const Environment env{dir.path(), "/home/player", "/cfg", "/state"};
    EXPECT_EQ(user_folders::layoutOf(env), Layout::Portable);
    EXPECT_EQ(user_folders::configFolderOf(env, "hop4"), dir.path());
    EXPECT_EQ(user_folders::stateFolderOf(env, "hop4"), dir.path());
}

TEST(UserFolders, AnInstalledProgramUsesTheXdgFoldersOfItsUser) {
    TempFolder dir;  // no data/ beside the program
    struct Case {
        Environment env;
        const char* config;
        const char* state;
    };
    const Case cases[] = {
        {{dir.path(), "/home/player", "", ""}, "/home/player/.config/hop4", "/home/player/.local/state/hop4"},
        {{dir.path(), "/home/player", "/cfg", "/st"}, "/cfg/hop4", "/st/hop4"},
        // A relative value is not a base directory: the default applies.
        {{dir.path(), "/home/player", "cfg", "st"}, "/home/player/.config/hop4", "/home/player/.local/state/hop4"},
        {{dir.path(), "/", "", ""}, "/.config/hop4", "/.local/state/hop4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(user_folders::layoutOf(c.env), Layout::Installed);
        EXPECT_EQ(user_folders::configFolderOf(c.env, "hop4"), c.config) << c.env.xdgConfigHome;
        EXPECT_EQ(user_folders::stateFolderOf(c.env, "hop4"), c.state) << c.env.xdgStateHome;
    }
}

TEST(UserFolders, MakeFolderMakesTheMissingParentsAndNamesWhatFails) {
    TempFolder dir;
    std::string error;
    EXPECT_TRUE(user_folders::makeFolder(dir.file("a/b/c"), error)) << error;
    struct stat st {};
    ASSERT_EQ(stat(dir.file("a/b/c").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(user_folders::makeFolder(dir.file("a/b/c"), error)) << "an existing folder is fine";

    writeBytes(dir.file("file"), "x");
    EXPECT_FALSE(user_folders::makeFolder(dir.file("file/sub"), error));
    EXPECT_NE(error.find(dir.file("file")), std::string::npos) << error;
}

TEST(UserFolders, ReadOnlyDataIsFoundFromTheProgramsOwnLocation) {
    TempFolder portable;
    ASSERT_EQ(mkdir(portable.file("data").c_str(), 0755), 0);
    struct Case {
        std::string programFolder;
        const char* share;
        std::string data;
    };
    const Case cases[] = {
        {portable.path(), "games/hop4", portable.path()},  // the suite folder holds everything
        {"/usr/games", "games/hop4", "/usr/share/games/hop4"},
        {"/usr/bin", "kel6", "/usr/share/kel6"},
        {"/tmp/root/usr/bin", "gridpen", "/tmp/root/usr/share/gridpen"},  // an extracted package
        {"/bin", "kel6", "/share/kel6"},
    };
    for (const Case& c : cases) {
        const Environment env{c.programFolder, "/home/player", "", ""};
        EXPECT_EQ(user_folders::dataFolderOf(env, c.share), c.data) << c.programFolder;
    }
}

TEST(UserFolders, AnotherProgramIsLookedForBesideThenInTheGamesAndBinFolders) {
    TempFolder root;
    for (const char* folder : {"usr/bin", "usr/games"}) std::filesystem::create_directories(root.file(folder));
    for (const char* program : {"usr/games/hop4", "usr/bin/gridpen", "usr/bin/data-file"}) {
        writeBytes(root.file(program), "#!/bin/sh\n");
        ASSERT_EQ(chmod(root.file(program).c_str(), program == std::string("usr/bin/data-file") ? 0644 : 0755), 0);
    }
    const Environment fromBin{root.file("usr/bin"), "/home/player", "", ""};
    const Environment fromGames{root.file("usr/games"), "/home/player", "", ""};
    EXPECT_EQ(user_folders::programPathOf(fromBin, "hop4"), root.file("usr/games/hop4"));
    EXPECT_EQ(user_folders::programPathOf(fromGames, "gridpen"), root.file("usr/bin/gridpen"));
    EXPECT_EQ(user_folders::programPathOf(fromBin, "gridpen"), root.file("usr/bin/gridpen"));
    // Nothing to run: the name beside the program, so the message that follows names a sensible path.
    EXPECT_EQ(user_folders::programPathOf(fromBin, "data-file"), root.file("usr/bin/data-file"));
    EXPECT_EQ(user_folders::programPathOf(fromBin, "missing"), root.file("usr/bin/missing"));

    ASSERT_EQ(mkdir(root.file("usr/bin/data").c_str(), 0755), 0);  // now a portable suite folder
    EXPECT_EQ(user_folders::programPathOf(fromBin, "hop4"), root.file("usr/bin/hop4"));
}

TEST(UserFolders, SeedFileCopiesTheSampleOnceAndNeverOverAUsersFile) {
    TempFolder dir;
    writeBytes(dir.file("sample.ini"), "[Kel6]\r\n");
    std::string error;
    const std::string own = dir.file("config/kel6/index.ini");
    ASSERT_TRUE(user_folders::seedFile(own, dir.file("sample.ini"), error)) << error;
    EXPECT_EQ(readBytes(own), "[Kel6]\r\n");

    writeBytes(own, "");  // the user emptied it: still theirs
    ASSERT_TRUE(user_folders::seedFile(own, dir.file("sample.ini"), error)) << error;
    EXPECT_EQ(readBytes(own), "");

    struct Failure {
        std::string file, sample, named;
    };
    writeBytes(dir.file("plain"), "x");
    const Failure failures[] = {
        {dir.file("other/index.ini"), dir.file("no-sample.ini"), dir.file("no-sample.ini")},
        {dir.file("plain/kel6/index.ini"), dir.file("sample.ini"), dir.file("plain")},
    };
    for (const Failure& f : failures) {
        error.clear();
        EXPECT_FALSE(user_folders::seedFile(f.file, f.sample, error)) << f.file;
        EXPECT_NE(error.find(f.named), std::string::npos) << error;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("other/index.ini")));
}

TEST(UserFolders, TheLastFolderIsKeptAcrossRunsWhileItExists) {
    TempFolder dir;
    const std::string memo = dir.file("state/gridpen/last-folder");
    EXPECT_EQ(user_folders::lastFolder(memo, "/home/player"), "/home/player") << "nothing kept yet";

    std::filesystem::create_directories(dir.file("stages/試作"));
    std::string error;
    ASSERT_TRUE(user_folders::keepLastFolder(memo, dir.file("stages/試作"), error)) << error;
    EXPECT_EQ(user_folders::lastFolder(memo, "/home/player"), dir.file("stages/試作"));

    std::filesystem::remove(dir.file("stages/試作"));
    EXPECT_EQ(user_folders::lastFolder(memo, "/home/player"), "/home/player") << "a folder since removed";
    writeBytes(memo, "relative/folder\n");
    EXPECT_EQ(user_folders::lastFolder(memo, "/home/player"), "/home/player");

    writeBytes(dir.file("plain"), "x");
    EXPECT_FALSE(user_folders::keepLastFolder(dir.file("plain/gridpen/last-folder"), dir.path(), error));
    EXPECT_NE(error.find(dir.file("plain")), std::string::npos) << error;
}

// A HOME that is empty or relative ("relhome") is no home: the account's own from the password database serves.
TEST(UserFolders, ARelativeHomeGivesWayToTheAccountsHome) {
    const char* saved = std::getenv("HOME");
    const std::string before = saved ? saved : "";
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    for (const char* home : {"relhome", "", "./x"}) {
        SCOPED_TRACE(home);
        ::setenv("HOME", home, 1);
        EXPECT_EQ(user_folders::currentEnvironment().home, account->pw_dir);
    }
    ::setenv("HOME", "/somewhere/else", 1);
    EXPECT_EQ(user_folders::currentEnvironment().home, "/somewhere/else");
    if (saved) {
        ::setenv("HOME", before.c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
}

}  // namespace
