#include "atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "temp_folder.h"

namespace {

mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// A rewrite goes through a new file renamed over the old one: the new file must carry the old one's
// permissions, or a private menu becomes readable by all and a script loses its run permission.
TEST(AtomicFileTest, RewrittenFileKeepsItsMode) {
    for (mode_t mode : {0600, 0640, 0755, 0604}) {
        TempFolder folder;
        const std::string path = folder.file("menu.ini");
        writeBytes(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        std::string error;
        ASSERT_TRUE(atomic_file::writeAll(path, "new contents", &error)) << error;
        EXPECT_EQ(modeOf(path), mode) << std::oct << mode;
        EXPECT_EQ(readBytes(path), "new contents");
    }
}

TEST(AtomicFileTest, NewFileIsReadableByAllWritableByOwner) {
    TempFolder folder;
    const std::string path = folder.file("new.ini");
    const mode_t oldMask = ::umask(022);
    ASSERT_TRUE(atomic_file::writeAll(path, "x"));
    ::umask(oldMask);
    EXPECT_EQ(modeOf(path), 0644);
}

}  // namespace
