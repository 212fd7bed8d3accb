// The autostart entry menupen writes: where it goes, and an Exec line that brings back exactly the launcher and
// the menu, whatever characters their paths hold; the entry passes desktop-file-validate.
#include <gtest/gtest.h>

#include "autostart_entry.h"
#include "program_run.h"
#include "temp_folder.h"

using namespace menupen;

TEST(AutostartEntry, LivesInTheUsersAutostartFolder) {
    EXPECT_EQ(autostartEntryPath("/home/a", ""), "/home/a/.config/autostart/kel6-menu.desktop");
    EXPECT_EQ(autostartEntryPath("/home/a", "/x/conf"), "/x/conf/autostart/kel6-menu.desktop");
    EXPECT_EQ(autostartEntryPath("/home/a", "relative"), "/home/a/.config/autostart/kel6-menu.desktop");
}

TEST(AutostartEntry, ExecGivesBackTheMenuWhateverItsName) {
    TempFolder dir;
    for (const std::string menu :
         {"/home/a/menus/index.ini", "/home/a/my menus/かぞく.ini", "/m/100% \"quoted\" $HOME `x` back\\slash.ini"}) {
        const std::string text = autostartEntryText("/opt/suite/kel6", menu);
        EXPECT_EQ(autostartMenuOf(text), menu) << text;
        writeBytes(dir.file("kel6-menu.desktop"), text);
        const ProgramRun check =
            runProgram({"/usr/bin/desktop-file-validate", dir.file("kel6-menu.desktop")}, {}, dir.path(), "validate");
        EXPECT_EQ(check.status, 0) << menu << "\n" << check.out << check.err;
    }
    EXPECT_EQ(autostartMenuOf("[Desktop Entry]\nExec=firefox /x.ini\n"), "");
    EXPECT_EQ(autostartMenuOf("[Desktop Entry]\nName=x\n"), "");
}
