// The autosave files: written for a running editor, left alone while it runs, found after it is gone.
#include <gtest/gtest.h>
#include <unistd.h>

#include "autosave_files.h"
#include "forked_call.h"
#include "gridpen_test_documents.h"
#include "map_file.h"

namespace gridpen {
namespace {

TEST(Autosave, OnlyTheFilesOfAnEditorThatIsGoneAreOfferedBack) {
    TempFolder dir;
    const std::string folder = dir.path() + "/state/gridpen";  // made on the first write
    const MapData doc = test::makeDoc({"   自動", " E AB"});
    std::string error;
    const long gone = endedProcessId();
    ASSERT_TRUE(writeAutosave(folder, gone, doc, "/home/u/stages/草原/map.txt", error)) << error;
    ASSERT_TRUE(writeAutosave(folder, ::getpid(), doc, "", error)) << error;  // this editor still runs

    const std::vector<AutosaveLeftover> leftovers = findAutosaveLeftovers(folder);
    ASSERT_EQ(leftovers.size(), 1u);
    EXPECT_EQ(leftovers[0].originalPath, "/home/u/stages/草原/map.txt");
    EXPECT_GT(leftovers[0].savedAt, 0);
    MapData back;
    ASSERT_TRUE(MapRead(back, leftovers[0].mapPath).ok);
    EXPECT_EQ(test::layerLines(back, kTerrain, 2), test::layerLines(doc, kTerrain, 2));

    removeLeftover(leftovers[0]);
    removeAutosave(folder, ::getpid());
    EXPECT_TRUE(test::listFolder(folder).empty());
    EXPECT_TRUE(findAutosaveLeftovers(dir.path() + "/none").empty());
}

TEST(Autosave, OtherFilesInTheFolderAreNotTakenForAutosaves) {
    TempFolder dir;
    for (const char* name : {"autosave-.TXT", "autosave-12a.TXT", "autosave-1.txt", "map.TXT", "autosave-99.name"})
        writeBytes(dir.path() + "/" + name, "x");
    EXPECT_TRUE(findAutosaveLeftovers(dir.path()).empty());
}

TEST(Autosave, AFolderThatCannotBeMadeIsReported) {
    TempFolder dir;
    writeBytes(dir.path() + "/file", "x");
    std::string error;
    EXPECT_FALSE(writeAutosave(dir.path() + "/file/sub", 1, MapData{}, "", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace gridpen
