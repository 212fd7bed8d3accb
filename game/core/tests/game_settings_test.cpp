// The six settings: read at start-up, written straight back, other lines untouched, bad values stop
// the start-up before the screen is taken.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "atomic_file.h"
#include "game.h"
#include "harness.h"
#include "map_text.h"
#include "sjis.h"
#include "temp_folder.h"

namespace hop4 {
namespace {

class GameSettings : public ::testing::Test {
protected:
    TempFolder dir;
    std::string ini = dir.path() + "/hop4.ini";
    HeadlessPlatform platform;
    Game form{platform, dir.path(), ini};

    void writeIni(const std::string& utf8Text) { maptext::WriteSjis(ini, utf8Text); }
    std::string readIni() {
        std::string bytes;
        atomic_file::readAll(ini, bytes);
        return sjis::decode(bytes);
    }
    static std::string padded(const std::string& value) { return value + std::string(255 - value.size(), ' '); }
    // The keys for one-switch players as the first run writes them: every one off.
    static std::string oneSwitchKeys() {
        return "リピート無視=" + padded("False") + "\r\n長押しメニュー=" + padded("0") +
               "\r\n放置メニュー=" + padded("0") + "\r\nメニュー送り=" + padded("2000") +
               "\r\n音楽音量=" + padded("100") + "\r\n効果音量=" + padded("100") + "\r\n";
    }
    // Every key as the game writes it, with 移動速度 = `speed` and the others at their defaults.
    static std::string allKeys(const std::string& speed) {
        return "移動速度=" + padded(speed) + "\r\nジャンプ力=" + padded("18") + "\r\n動作レート=" + padded("50") +
               "\r\nMIDI再生ポート=" + padded("-1") + "\r\n情報表示=" + padded("False") +
               "\r\n特殊キー処理=" + padded("True") + "\r\n" + oneSwitchKeys();
    }
};

TEST_F(GameSettings, FirstRunCreatesTheFileWithEveryKeyPaddedInShiftJis) {
    form.パラメータ読込();
    EXPECT_EQ(form.MoveSpeed, 8);
    EXPECT_EQ(form.JumpPower, 18);
    EXPECT_EQ(form.FramePeriod, 50);
    EXPECT_EQ(form.MidiPort, -1);
    EXPECT_EQ(form.InfoShow, vb::False);
    EXPECT_EQ(form.SpecialKeys, vb::True);

    const std::string expected = "[設定]\r\n移動速度=" + padded("8") + "\r\nジャンプ力=" + padded("18") +
                                 "\r\n動作レート=" + padded("50") + "\r\nMIDI再生ポート=" + padded("-1") +
                                 "\r\n情報表示=" + padded("False") + "\r\n特殊キー処理=" + padded("True") + "\r\n" +
                                 oneSwitchKeys();
    EXPECT_EQ(readIni(), expected);
    std::string bytes;
    ASSERT_TRUE(atomic_file::readAll(ini, bytes));
    EXPECT_NE(bytes.find(sjis::encode("移動速度=8 ")), std::string::npos);  // Shift-JIS on disk
}

TEST_F(GameSettings, ValuesAreReadAsNumbersAndWrittenBackPlain) {
    writeIni(
        "[他]\r\nkey=そのまま\r\n[設定]\r\n; メモ\r\n移動速度=12.5\r\nジャンプ力=20abc\r\n動作レート=0\r\n"
        "MIDI再生ポート=&H2\r\n情報表示=TRUE   \r\n特殊キー処理=0\r\n追加=残る\r\n[後]\r\nx=1\r\n");
    form.パラメータ読込();
    EXPECT_EQ(form.MoveSpeed, 12);  // halves go to the even neighbour
    EXPECT_EQ(form.JumpPower, 20);
    EXPECT_EQ(form.FramePeriod, 0);
    EXPECT_EQ(form.MidiPort, 2);
    EXPECT_EQ(form.InfoShow, vb::True);
    EXPECT_EQ(form.SpecialKeys, vb::False);
    const std::string expected =
        "[他]\r\nkey=そのまま\r\n[設定]\r\n; メモ\r\n移動速度=" + padded("12") + "\r\nジャンプ力=" + padded("20") +
        "\r\n動作レート=" + padded("0") + "\r\nMIDI再生ポート=" + padded("2") + "\r\n情報表示=" + padded("True") +
        "\r\n特殊キー処理=" + padded("False") + "\r\n追加=残る\r\n" + oneSwitchKeys() + "[後]\r\nx=1\r\n";
    EXPECT_EQ(readIni(), expected);
}

TEST_F(GameSettings, ABadValueEndsTheStartUpNamingKeyAndValueBeforeTheScreenIsTaken) {
    const std::pair<std::string, std::string> cases[] = {
        {"情報表示", "yes"}, {"特殊キー処理", "はい"}, {"移動速度", "99999999999"}};
    for (const auto& [key, value] : cases) {
        writeIni("[設定]\r\n" + key + "=" + value + "\r\n");
        HeadlessPlatform p;
        Game f(p, dir.path(), ini);
        EXPECT_EQ(RunGame(f, ""), 1);
        ASSERT_EQ(p.fatalErrors().size(), 1u);
        EXPECT_NE(p.fatalErrors()[0].find(key), std::string::npos) << p.fatalErrors()[0];
        EXPECT_NE(p.fatalErrors()[0].find(value), std::string::npos) << p.fatalErrors()[0];
        EXPECT_EQ(p.displayOpens(), 0);
    }
}

TEST_F(GameSettings, AReadOnlyFolderRunsWithTheValuesRead) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    const std::string text = "[設定]\r\n移動速度=5\r\n";
    writeIni(text);
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    form.パラメータ読込();
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(form.MoveSpeed, 5);
    EXPECT_EQ(form.JumpPower, 18);
    EXPECT_EQ(readIni(), text);
}

// A missing folder is made; a file where the folder should be cannot be got round (whoever runs the test):
// the game goes on with its defaults and the file is named on stderr.
TEST_F(GameSettings, AFileThatCannotBeWrittenDoesNotStopTheGame) {
    writeBytes(dir.file("a-file"), "x");
    form.DTini.Pr_IniFile = dir.path() + "/a-file/hop4.ini";
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(form.パラメータ読込());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(form.FramePeriod, 50);
    EXPECT_FALSE(std::filesystem::exists(form.DTini.Pr_IniFile));
    EXPECT_NE(err.find(form.DTini.Pr_IniFile), std::string::npos) << err;

    form.DTini.Pr_IniFile = dir.path() + "/無いフォルダ/hop4.ini";
    EXPECT_NO_THROW(form.パラメータ読込());
    EXPECT_TRUE(std::filesystem::exists(form.DTini.Pr_IniFile)) << "a missing folder is made";
}

// Lines ending in CR alone: a lone CR ends no line, so the values behind one are not read (stderr says so,
// naming the file and line); every byte is kept and the six keys follow the long line, inside its section when
// it begins with one, else in a new section at the end.
TEST_F(GameSettings, ACrOnlyFileKeepsItsBytesAndGetsTheKeysAfterThem) {
    const std::string keys = allKeys("8");
    struct Case {
        std::string original;
        std::string added;  // after the original bytes
    };
    const Case cases[] = {
        {"[設定]\r移動速度=9\r情報表示=True\r", "\n" + keys},
        {"; メモ\r[設定]\r移動速度=9\r", "\n[設定]\r\n" + keys},
        {"[他]\r\nx=1\r\n[設定]\r移動速度=9\r\n", keys},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.original);
        const std::string original = sjis::encode(c.original);
        atomic_file::writeAll(ini, original);
        testing::internal::CaptureStderr();
        form.パラメータ読込();
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_NE(told.find(ini + " の "), std::string::npos) << told;
        EXPECT_EQ(form.MoveSpeed, 8);
        EXPECT_EQ(form.InfoShow, vb::False);
        std::string bytes;
        ASSERT_TRUE(atomic_file::readAll(ini, bytes));
        EXPECT_EQ(bytes.substr(0, original.size()), original);
        EXPECT_EQ(sjis::decode(bytes.substr(original.size())), c.added);
    }

    // A file with CR LF line ends and a CR as its very last byte is read as usual, with nothing said.
    writeIni("[設定]\r\n移動速度=9\r");
    testing::internal::CaptureStderr();
    form.パラメータ読込();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(form.MoveSpeed, 9);
}

// A large file with the section at its end: every other byte kept, the keys written where they were.
TEST_F(GameSettings, ALargeFileIsWrittenBackWithEveryOtherByteKept) {
    std::string head = sjis::encode("[他]\r\n");
    for (int k = 0; k < 100000; ++k) head += "key" + std::to_string(k) + "=" + std::string(40, 'v') + "\r\n";
    atomic_file::writeAll(ini, head + sjis::encode("[設定]\r\n移動速度=3\r\n"));
    form.パラメータ読込();
    EXPECT_EQ(form.MoveSpeed, 3);
    std::string bytes;
    ASSERT_TRUE(atomic_file::readAll(ini, bytes));
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    EXPECT_EQ(sjis::decode(bytes.substr(head.size())), "[設定]\r\n" + allKeys("3"));
}

// A settings path that is no regular file stops the start-up at once with a message naming it, and is left
// as it is (a pipe without a writer would otherwise hold the game for ever).
TEST_F(GameSettings, ASettingsPathThatIsNoFileStopsTheStartUpAtOnce) {
    ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0);
    HeadlessPlatform p;
    Game f(p, dir.path(), ini);
    EXPECT_EQ(RunGame(f, ""), 1);
    ASSERT_EQ(p.fatalErrors().size(), 1u);
    EXPECT_NE(p.fatalErrors()[0].find(ini), std::string::npos) << p.fatalErrors()[0];
    EXPECT_NE(p.fatalErrors()[0].find("通常のファイルではありません"), std::string::npos) << p.fatalErrors()[0];
    struct stat st {};
    ASSERT_EQ(::stat(ini.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
}  // namespace hop4
