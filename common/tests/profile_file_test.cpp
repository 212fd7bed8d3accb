#include "profile_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "atomic_file.h"
#include "profile_image.h"
#include "sjis.h"
#include "temp_folder.h"

namespace {

class ProfileFile : public ::testing::Test {
protected:
    TempFolder dir;
    std::string ini = dir.file("test.ini");
};

TEST_F(ProfileFile, ReadsValuesWithCaseInsensitiveNamesAndTrimmedValues) {
    writeBytes(ini, sjis::encode("; comment\r\n[Other]\r\nkey=other\r\n[設定]\r\n  KEY =  value with blanks \t\r\n"
                                     "empty=\r\nジャンプ力=20abc\r\nkey=second\r\n"));
    EXPECT_EQ(profile::read(ini, "設定", "key", "miss"), "value with blanks");
    EXPECT_EQ(profile::read(ini, "other", "KEY", "miss"), "other");
    EXPECT_EQ(profile::read(ini, "設定", "empty", "miss"), "");
    EXPECT_EQ(profile::read(ini, "設定", "ジャンプ力", "miss"), "20abc");
    EXPECT_EQ(profile::read(ini, "設定", "none", "miss"), "miss");
    EXPECT_EQ(profile::read(ini, "なし", "key", "miss"), "miss");
    EXPECT_EQ(profile::read(dir.file("absent.ini"), "設定", "key", "miss"), "miss");
}

TEST_F(ProfileFile, ReadsLfOnlyFiles) {
    writeBytes(ini, "[a]\nx=1\ny=2\n");
    EXPECT_EQ(profile::read(ini, "a", "y", ""), "2");
}

TEST_F(ProfileFile, CutsLongValuesTo254BytesWithoutSplittingACharacter) {
    std::string ascii(300, 'x');
    writeBytes(ini, "[a]\r\nk=" + ascii + "\r\n");
    EXPECT_EQ(profile::read(ini, "a", "k", ""), std::string(254, 'x'));
    // 253 single bytes, then a double-byte character that would end at byte 255.
    writeBytes(ini, "[a]\r\nk=" + std::string(253, 'y') + sjis::encode("草") + "\r\n");
    EXPECT_EQ(profile::read(ini, "a", "k", ""), std::string(253, 'y'));
}

TEST_F(ProfileFile, WriteKeepsEveryOtherLineByteForByte) {
    const std::string before = sjis::encode("; 最初のコメント\r\n[設定]\r\n移動速度=8\r\n\r\n[他]\nkeep = me\n; tail");
    writeBytes(ini, before);
    ASSERT_TRUE(profile::write(ini, "設定", "移動速度", "12"));
    ASSERT_TRUE(profile::write(ini, "設定", "新しい", "値"));
    ASSERT_TRUE(profile::write(ini, "新節", "k", "v"));
    EXPECT_EQ(readBytes(ini), sjis::encode("; 最初のコメント\r\n[設定]\r\n移動速度=12\r\n新しい=値\r\n\r\n"
                                                "[他]\nkeep = me\n; tail\r\n[新節]\r\nk=v\r\n"));
}

// A UTF-8 byte-order mark before the first section (an editor adds it): the section is still found, so a write
// goes into it instead of adding a second one at the end, and the mark stays as it was. A key on the first line
// is found behind the mark too.
TEST_F(ProfileFile, ALeadingByteOrderMarkIsReadPast) {
    const std::string bom = "\xEF\xBB\xBF";
    writeBytes(ini, bom + "[Kel6]\r\nGType=Gx\r\n[DVC]\r\n\\1=beep\r\n");
    EXPECT_EQ(profile::read(ini, "Kel6", "GType", "none"), "Gx");
    ASSERT_TRUE(profile::write(ini, "kel6", "GType", "Gy"));
    ASSERT_TRUE(profile::write(ini, "Kel6", "Interval1", "500"));
    EXPECT_EQ(readBytes(ini), bom + "[Kel6]\r\nGType=Gy\r\nInterval1=500\r\n[DVC]\r\n\\1=beep\r\n");

    writeBytes(ini, bom + "k=1\r\n");
    ASSERT_TRUE(profile::write(ini, "a", "b", "c"));  // the key before any section is a line that stays
    EXPECT_EQ(readBytes(ini), bom + "k=1\r\n[a]\r\nb=c\r\n");
    // The mark counts only at the very start: a header behind one further down is no header.
    writeBytes(ini, "[x]\r\n" + bom + "[Kel6]\r\nGType=Gx\r\n");
    EXPECT_EQ(profile::read(ini, "Kel6", "GType", "none"), "none");
}

// A file that cannot be read (too large, not a regular file) is never written: the lines it holds would be lost.
TEST_F(ProfileFile, AFileThatCannotBeReadIsNeverWritten) {
    writeBytes(ini, "[a]\r\nk=1\r\n");
    std::filesystem::resize_file(ini, profile::kLargestFile + 1);
    EXPECT_FALSE(profile::write(ini, "a", "k", "2"));
    EXPECT_EQ(std::filesystem::file_size(ini), profile::kLargestFile + 1);
    ASSERT_EQ(::mkfifo(dir.file("pipe.ini").c_str(), 0644), 0);
    EXPECT_EQ(profile::read(dir.file("pipe.ini"), "a", "k", "none"), "none");  // at once, not waiting for a writer
    EXPECT_FALSE(profile::write(dir.file("pipe.ini"), "a", "k", "2"));
    EXPECT_TRUE(std::filesystem::is_fifo(dir.file("pipe.ini")));
}

TEST_F(ProfileFile, WriteCreatesTheFile) {
    ASSERT_TRUE(profile::write(ini, "設定", "情報表示", "False"));
    EXPECT_EQ(readBytes(ini), sjis::encode("[設定]\r\n情報表示=False\r\n"));
    EXPECT_EQ(profile::read(ini, "設定", "情報表示", ""), "False");
}

TEST_F(ProfileFile, WriteIntoAMissingFolderFailsAndCreatesNothing) {
    EXPECT_FALSE(profile::write(dir.file("no/such/folder.ini"), "a", "k", "v"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("no")));
}

TEST_F(ProfileFile, AWriteThatFailsHalfWayLeavesTheOldFileWhole) {
    const std::string before = "[a]\r\nk=old\r\n" + std::string(8000, ';') + "\r\n";
    writeBytes(ini, before);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A file-size limit below the new file's size makes the write stop part of the way through.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(profile::write(ini, "a", "k", "new") ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);  // the failure is reported
    EXPECT_EQ(readBytes(ini), before);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename(), "test.ini") << "temporary file left behind";
    }
}

TEST_F(ProfileFile, WriteFollowsASymbolicLinkAndKeepsIt) {
    writeBytes(dir.file("real.ini"), "[a]\r\nk=1\r\n");
    std::filesystem::create_symlink(dir.file("real.ini"), ini);
    ASSERT_TRUE(profile::write(ini, "a", "k", "2"));
    EXPECT_TRUE(std::filesystem::is_symlink(ini));
    EXPECT_EQ(readBytes(dir.file("real.ini")), "[a]\r\nk=2\r\n");
}

}  // namespace

namespace {

TEST_F(ProfileFile, AReadOnlyFileIsLeftAsItWas) {
    writeBytes(ini, "[a]\r\nk=1\r\n");
    std::filesystem::permissions(ini, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    EXPECT_FALSE(profile::write(ini, "a", "k", "2"));
    EXPECT_EQ(readBytes(ini), "[a]\r\nk=1\r\n");
    EXPECT_EQ(std::filesystem::status(ini).permissions() & std::filesystem::perms::owner_write,
              std::filesystem::perms::none);
}

TEST_F(ProfileFile, LineBreaksInNamesOrValuesAreRefused) {
    writeBytes(ini, "[a]\r\nk=1\r\n");
    EXPECT_FALSE(profile::write(ini, "a", "k", "2\r\n[b]"));
    EXPECT_FALSE(profile::write(ini, "a", "k\nx", "2"));
    EXPECT_FALSE(profile::write(ini, "a]\n[b", "k", "2"));
    EXPECT_EQ(readBytes(ini), "[a]\r\nk=1\r\n");
}

}  // namespace

namespace {

TEST_F(ProfileFile, AFileEndingInALoneCarriageReturnTakesNewKeysOnLinesOfTheirOwn) {
    writeBytes(ini, "[a]\r\nk=1\r");
    ASSERT_TRUE(profile::write(ini, "b", "x", "2"));
    ASSERT_TRUE(profile::write(ini, "a", "y", "3"));
    EXPECT_EQ(readBytes(ini), "[a]\r\nk=1\r\ny=3\r\n[b]\r\nx=2\r\n");
    EXPECT_EQ(profile::read(ini, "b", "x", ""), "2");
    EXPECT_EQ(profile::read(ini, "a", "k", ""), "1");
}

}  // namespace

#include "menu_file_image.h"

namespace {

// How a write treats an existing file, as the Windows profile service does: through the service and
// through the in-memory menu file alike.
struct WriteCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

TEST_F(ProfileFile, WriteOnAnExistingFileKeepsSpellingPlaceAndLineEnds) {
    const std::vector<WriteCase> cases = {
        {"the key keeps its spelling", "[Kel6]\r\nGType=Gx\r\n", "Kel6", "Gtype", "G6", "[Kel6]\r\nGType=G6\r\n"},
        {"blanks around the key stay too", "[Kel6]\r\n  GType =Gx\r\n", "Kel6", "GTYPE", "G6",
         "[Kel6]\r\n  GType =G6\r\n"},
        {"the section keeps its spelling", "[kEL6]\r\na=1\r\n", "KEL6", "b", "2", "[kEL6]\r\na=1\r\nb=2\r\n"},
        {"a new key follows the last key line, before closing blanks and comments",
         "[A]\r\nk=1\r\n\r\n; about B\r\n[B]\r\n", "a", "n", "2", "[A]\r\nk=1\r\nn=2\r\n\r\n; about B\r\n[B]\r\n"},
        {"a comment between keys stays between them", "[A]\r\nk=1\r\n; note\r\nm=2\r\n; end\r\n", "A", "n", "3",
         "[A]\r\nk=1\r\n; note\r\nm=2\r\nn=3\r\n; end\r\n"},
        {"a section without keys gets the key right after its header", "[A]\r\n\r\n; none yet\r\n[B]\r\n", "A", "k",
         "1", "[A]\r\nk=1\r\n\r\n; none yet\r\n[B]\r\n"},
        {"a replaced last line without line end gets CR LF", "[A]\r\nk=1", "A", "k", "2", "[A]\r\nk=2\r\n"},
        {"a replaced last line ended by a lone CR gets CR LF", "[A]\r\nk=1\r", "A", "k", "2", "[A]\r\nk=2\r\n"},
        {"a replaced line of a LF file ends with CR LF", "[A]\nk=1\nm=2\n", "A", "k", "3", "[A]\nk=3\r\nm=2\n"},
        {"the line before a new key gets a line end", "[A]\r\nk=1", "A", "n", "2", "[A]\r\nk=1\r\nn=2\r\n"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(ini, c.before);
        ASSERT_TRUE(profile::write(ini, c.section, c.key, c.value));
        EXPECT_EQ(readBytes(ini), c.after);

        // The menu image writes through the settings class's padding: the same file with the padded value.
        writeBytes(ini, c.before);
        MenuFileImage image(ini);
        image.Pr_IniLabel = c.section;
        ASSERT_TRUE(image.Set_iniSTR(c.key, c.value));
        const std::string line = std::string("=") + c.value + "\r\n";
        std::string expected = c.after;
        expected.insert(expected.find(line) + line.size() - 2, std::string(255 - std::strlen(c.value), ' '));
        EXPECT_EQ(image.bytes(), expected);
    }
}

}  // namespace

#include "not_shift_jis.h"
#include "settings_file.h"
#include "vbtext.h"

namespace {

// A settings file as the suite writes it (values padded to 255 characters), holding bytes that are not
// Shift-JIS in a value, a key, a section name and a comment: read and written back through the service,
// the settings class and the in-memory menu file, it stays byte for byte the same.
TEST_F(ProfileFile, BytesThatAreNotShiftJisSurviveAReadAndAWrite) {
    for (const NotShiftJisCase& c : notShiftJisValues()) {
        SCOPED_TRACE(c.name);
        const std::string value = sjis::decodeKeepingBytes(c.bytes);
        const std::string padding(static_cast<size_t>(255 - vb::Len(value)), ' ');
        const std::string file = "; " + c.bytes + "\r\n[A" + c.bytes + "]\r\nk" + c.bytes + "=v\r\n[A]\r\nk=" +
                                 c.bytes + padding + "\r\nother=" + c.bytes + "\r\n";
        writeBytes(ini, file);

        const std::string read = profile::read(ini, "A", "k", "miss");
        EXPECT_EQ(read, value);
        EXPECT_EQ(sjis::shown(read), sjis::decode(c.bytes));  // what a user would see is as before
        ASSERT_TRUE(profile::write(ini, "A", "k", read + padding));
        EXPECT_EQ(readBytes(ini), file);
        const std::string oddSection = sjis::decodeKeepingBytes("A" + c.bytes);
        const std::string oddKey = sjis::decodeKeepingBytes("k" + c.bytes);
        EXPECT_EQ(profile::read(ini, oddSection, oddKey, "miss"), "v");
        ASSERT_TRUE(profile::write(ini, oddSection, oddKey, "v"));
        EXPECT_EQ(readBytes(ini), file);

        C_loINI3 settings;
        settings.Pr_IniFile = ini;
        settings.Pr_IniLabel = "A";
        settings.Set_iniSTR("k", settings.Get_iniSTR("k", "miss"));
        EXPECT_EQ(readBytes(ini), file);

        MenuFileImage image(ini);
        image.Pr_IniLabel = "A";
        image.Set_iniSTR("k", image.Get_iniSTR("k", "miss"));
        EXPECT_EQ(image.bytes(), file);
    }
}

}  // namespace
