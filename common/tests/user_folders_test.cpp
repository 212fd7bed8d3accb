#include "user_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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

}  // namespace
