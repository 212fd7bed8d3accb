#include "atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <iostream>

#include "forked_call.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// What stands at a path, not following a link.
std::string kindOf(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return "nothing";
    if (S_ISREG(st.st_mode)) return "file";
    if (S_ISLNK(st.st_mode)) return "link";
    if (S_ISDIR(st.st_mode)) return "folder";
    if (S_ISCHR(st.st_mode)) return "device";
    if (S_ISFIFO(st.st_mode)) return "pipe";
    return "other";
}

constexpr const char* kOld = "[Kel6]\r\nTest=test\r\n[DVC]\r\nLine1=old\r\n";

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

// Every kind of thing that can stand where a file is written. Each write runs in a child process, which may
// give up root (so that a folder's permissions hold) or have a limit on the size of the files it writes (the
// write then stops part-way, as on a full disk). Whatever happens, no temporary file is left, the old bytes
// are intact unless the write was done, and nothing but a regular file is ever replaced.
TEST(AtomicFileTest, WritesOnlyRegularFilesAndNeverLeavesATornOne) {
    const std::string newBytes(20000, 'n');
    struct Case {
        const char* name;
        // Makes the thing at "menu.ini" in the folder; false where this machine cannot (a device node needs root).
        std::function<bool(const TempFolder&)> make;
        bool asOrdinaryUser = false;
        rlim_t sizeLimit = RLIM_INFINITY;
        bool written = false;
        const char* kindAfter = "file";  // at "menu.ini"
        const char* reasonHolds = "";    // a part of the reason
    };
    const auto regular = [](const TempFolder& f) {
        writeBytes(f.file("menu.ini"), kOld);
        return true;
    };
    // Root may make a device node of its own; anyone else gets a link to the system's, which they cannot replace.
    const auto device = [](const TempFolder& f, const std::string& name) {
        if (::geteuid() == 0) return ::mknod(f.file(name).c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
        fs::create_symlink("/dev/null", f.file(name));
        return true;
    };
    const Case cases[] = {
        {"a regular file", regular, false, RLIM_INFINITY, true},
        {"nothing yet", [](const TempFolder&) { return true; }, false, RLIM_INFINITY, true},
        {"a link to a regular file",
         [](const TempFolder& f) {
             writeBytes(f.file("real.ini"), kOld);
             fs::create_symlink("real.ini", f.file("menu.ini"));
             return true;
         },
         false, RLIM_INFINITY, true, "link"},
        {"a character device", [&](const TempFolder& f) { return device(f, "menu.ini"); }, false, RLIM_INFINITY, false,
         ::geteuid() == 0 ? "device" : "link", "通常のファイルではありません"},
        {"a pipe", [](const TempFolder& f) { return ::mkfifo(f.file("menu.ini").c_str(), 0666) == 0; }, false,
         RLIM_INFINITY, false, "pipe", "通常のファイルではありません"},
        {"a link to a device",
         [&](const TempFolder& f) {
             if (!device(f, "node")) return false;
             fs::create_symlink("node", f.file("menu.ini"));
             return true;
         },
         false, RLIM_INFINITY, false, "link", "通常のファイルではありません"},
        {"a link that leads nowhere",
         [](const TempFolder& f) {
             fs::create_symlink(f.file("stick/menu.ini"), f.file("menu.ini"));
             return true;
         },
         false, RLIM_INFINITY, false, "link", "stick/menu.ini"},
        {"a folder", [](const TempFolder& f) { return fs::create_directory(f.file("menu.ini")); }, false, RLIM_INFINITY,
         false, "folder", "フォルダ"},
        {"a writable file in a folder that refuses new files",
         [](const TempFolder& f) {
             writeBytes(f.file("menu.ini"), kOld);
             return ::chmod(f.file("menu.ini").c_str(), 0666) == 0 && ::chmod(f.path().c_str(), 0555) == 0;
         },
         true, RLIM_INFINITY, false, "file", "書き込みが許可されていません"},
        {"a write that stops part-way", regular, false, 4096, false, "file", "大きすぎます"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);  // the ordinary user may enter it
        if (!c.make(folder)) {
            std::cout << "skipped here (needs root): " << c.name << "\n";
            continue;
        }
        const std::string path = folder.file("menu.ini");

        const ForkedResult run = runForked([&](std::string& reason) {
            if (c.asOrdinaryUser && !becomeOrdinaryUser()) return 3;
            if (c.sizeLimit != RLIM_INFINITY) {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{c.sizeLimit, c.sizeLimit};
                if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
            }
            const Outcome written = atomic_file::replace(path, newBytes);
            reason = written.reason();
            return written ? 0 : 1;
        });
        ::chmod(folder.path().c_str(), 0777);

        EXPECT_EQ(run.status, c.written ? 0 : 1) << run.message;
        EXPECT_EQ(kindOf(path), c.kindAfter);
        EXPECT_NE(run.message.find(c.reasonHolds), std::string::npos) << run.message;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
        }
        if (c.written) {
            EXPECT_EQ(readBytes(path), newBytes);
        } else if (kindOf(path) == "file") {
            EXPECT_EQ(readBytes(path), kOld);
        }
    }
}

// A program killed while it saves leaves the file whole: the old bytes or the new ones, never a mix (a rewrite in
// place tore a 783 KB menu in 59 of 60 kills). A child saves two versions in turn until it is killed at some moment.
TEST(AtomicFileTest, AKillDuringASaveLeavesTheOldOrTheNewFile) {
    TempFolder folder;
    const std::string path = folder.file("menu.ini");
    const std::string first(800 * 1024, 'a');
    const std::string second(800 * 1024, 'b');
    writeBytes(path, first);
    for (int kill = 0; kill < 20; ++kill) {
        std::fflush(nullptr);
        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            for (int n = 0;; ++n) {
                if (!atomic_file::replace(path, n % 2 ? first : second)) ::_exit(1);
            }
        }
        ::usleep(static_cast<useconds_t>(2000 + 3000 * kill));
        ::kill(saver, SIGKILL);
        int status = 0;
        ::waitpid(saver, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself";
        const std::string now = readBytes(path);
        EXPECT_TRUE(now == first || now == second) << "kill " << kill << ": " << now.size() << " bytes";
    }
}

// A temporary file left by a killed save is removed by the next save into its folder once it is a day old; a
// younger one may belong to a save still going on, and files that only look alike are not this writer's.
TEST(AtomicFileTest, NextWriteRemovesTemporaryFilesLeftADayAgo) {
    TempFolder folder;
    const auto age = [&](const std::string& name, long seconds) {
        writeBytes(folder.file(name), "left");
        const timeval times[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
        ASSERT_EQ(::utimes(folder.file(name).c_str(), times), 0);
    };
    age(".map.txt.tmpAb12Cd", 2 * 86400);
    age(".menu.ini.tmpQQQQQQ", 90000);
    age(".menu.ini.tmpYoung1", 3600);
    age(".menu.ini.tmp", 2 * 86400);
    age("menu.ini.tmpOld123", 2 * 86400);
    age(".menu.ini.tmp-x-y-z", 2 * 86400);

    ASSERT_TRUE(atomic_file::replace(folder.file("menu.ini"), "new")) << "";
    EXPECT_EQ(kindOf(folder.file(".map.txt.tmpAb12Cd")), "nothing");
    EXPECT_EQ(kindOf(folder.file(".menu.ini.tmpQQQQQQ")), "nothing");
    for (const char* kept : {".menu.ini.tmpYoung1", ".menu.ini.tmp", "menu.ini.tmpOld123", ".menu.ini.tmp-x-y-z"}) {
        EXPECT_EQ(kindOf(folder.file(kept)), "file") << kept;
    }
}

}  // namespace
