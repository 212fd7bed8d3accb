// Telling the user about bytes that are not Shift-JIS: which line, whether the file looks like UTF-8, once.
#include "sjis_notice.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "not_shift_jis.h"
#include "profile_file.h"
#include "sjis.h"
#include "temp_folder.h"

namespace {

TEST(SjisNotice, FindsTheFirstLineAndSeesUtf8) {
    struct Case {
        const char* name;
        std::string bytes;
        int line;
        bool utf8;
    };
    const std::string utf8Text = notShiftJisValues()[0].bytes;
    const std::vector<Case> cases = {
        {"clean Shift-JIS", sjis::encode("[設定]\r\n移動速度=8\r\n"), 0, false},
        {"first line", "\x81\r\n", 1, false},
        {"CR LF lines", "a\r\nb\r\nc\x81" "1\r\n\x81", 3, false},
        {"LF lines", "a\nb\n\xFF", 3, false},
        {"CR lines", "a\rb\r\rc\x80", 4, false},
        {"a lead byte at the end of the file", "a\r\nb\x81", 2, false},
        {"NUL is Shift-JIS", std::string("a\0b\r\n", 5), 0, false},
        {"a UTF-8 file", "[HM1.4]\r\n1_Text=" + utf8Text + "\r\n", 2, true},
        {"UTF-8 with a stray byte is not UTF-8", "[HM1.4]\r\n1_Text=" + utf8Text + "\xFF\r\n", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const sjis::Unreadable where = sjis::findUnreadable(c.bytes);
        EXPECT_EQ(where.line, c.line);
        EXPECT_EQ(where.looksUtf8, c.utf8);
    }
}

TEST(SjisNotice, TheMessageNamesFileAndLineAndHowToConvertUtf8) {
    const std::string plain = sjis::unreadableMessage("/home/u/index.ini", {3, false});
    EXPECT_NE(plain.find("/home/u/index.ini, line 3: "), std::string::npos) << plain;
    EXPECT_NE(plain.find("not Shift-JIS"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("iconv"), std::string::npos) << plain;
    const std::string utf8 = sjis::unreadableMessage("/home/u/index.ini", {2, true});
    EXPECT_NE(utf8.find("line 2"), std::string::npos) << utf8;
    EXPECT_NE(utf8.find("looks like UTF-8"), std::string::npos) << utf8;
    EXPECT_NE(utf8.find("iconv -f UTF-8 -t CP932 \"/home/u/index.ini\""), std::string::npos) << utf8;
}

// Every read of a settings file goes through the notice: it is said once per file, however often the file
// is read, and not at all for a clean file.
TEST(SjisNotice, ASettingsFileIsNamedOncePerRun) {
    TempFolder dir;
    const std::string odd = dir.file("odd.ini"), clean = dir.file("clean.ini");
    writeBytes(odd, "[A]\r\nk=1\r\nt=" + notShiftJisValues()[0].bytes + "\r\n");
    writeBytes(clean, sjis::encode("[A]\r\nk=草\r\n"));

    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        profile::read(odd, "A", "k", "");
        profile::read(clean, "A", "k", "");
    }
    profile::write(odd, "A", "k", "2");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(odd + ", line 3: "), std::string::npos) << said;
    EXPECT_NE(said.find("looks like UTF-8"), std::string::npos) << said;
    EXPECT_EQ(said.find(clean), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;  // once
}

}  // namespace
