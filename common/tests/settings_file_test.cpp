#include "settings_file.h"

#include <gtest/gtest.h>

#include "sjis.h"
#include "temp_folder.h"

namespace {

class SettingsFile : public ::testing::Test {
protected:
    TempFolder dir;
    C_loINI3 ini;
    void SetUp() override {
        ini.Pr_IniFile = dir.file("hop4.ini");
        ini.Pr_IniLabel = "設定";
    }
    void store(const std::string& line) { writeBytes(ini.Pr_IniFile, sjis::encode("[設定]\r\n" + line + "\r\n")); }
};

TEST_F(SettingsFile, ReadsNumbersAsTheirLongestLeadingPart) {
    EXPECT_EQ(ini.Get_iniLONG("ジャンプ力", 18), 18);  // no file
    struct Case { const char* line; int32_t expected; };
    const Case cases[] = {{"ジャンプ力=", 0}, {"ジャンプ力=20abc", 20}, {"ジャンプ力=1 2", 12},
                          {"ジャンプ力=&H10", 16}, {"ジャンプ力=2.5", 2}, {"ジャンプ力=-1", -1}, {"other=5", 18}};
    for (const Case& c : cases) {
        store(c.line);
        EXPECT_EQ(ini.Get_iniLONG("ジャンプ力", 18), c.expected) << c.line;
    }
    store("ジャンプ力=99999999999");
    EXPECT_THROW(ini.Get_iniLONG("ジャンプ力", 18), SettingsValueError);
}

TEST_F(SettingsFile, ReadsTruthValues) {
    struct Case { const char* line; vb::Flag expected; };
    const Case cases[] = {{"情報表示=true", vb::True}, {"情報表示=TRUE     ", vb::True}, {"情報表示=-1", vb::True},
                          {"情報表示=0", vb::False}, {"情報表示=False", vb::False}, {"情報表示=2", vb::True}};
    for (const Case& c : cases) {
        store(c.line);
        EXPECT_EQ(ini.Get_iniBOOL("情報表示", vb::False), c.expected) << c.line;
    }
    EXPECT_EQ(ini.Get_iniBOOL("missing", vb::True), vb::True);
}

TEST_F(SettingsFile, ATextThatIsNoTruthValueNamesFileSectionKeyAndValue) {
    for (const char* line : {"情報表示=yes", "情報表示=", "情報表示=1x"}) {
        store(line);
        try {
            ini.Get_iniBOOL("情報表示", vb::False);
            ADD_FAILURE() << line << " was accepted";
        } catch (const SettingsValueError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(ini.Pr_IniFile), std::string::npos) << what;
            EXPECT_NE(what.find("設定"), std::string::npos) << what;
            EXPECT_NE(what.find("情報表示"), std::string::npos) << what;
        }
    }
}

TEST_F(SettingsFile, WritesValuesPaddedTo255Characters) {
    ini.Set_iniLONG("移動速度", 8);
    EXPECT_EQ(readBytes(ini.Pr_IniFile), sjis::encode("[設定]\r\n移動速度=8" + std::string(254, ' ') + "\r\n"));
    EXPECT_EQ(ini.Get_iniLONG("移動速度", 0), 8);
    ini.Set_iniBOOL("情報表示", vb::True);
    EXPECT_EQ(ini.Get_iniBOOL("情報表示", vb::False), vb::True);
    ini.Set_iniLONG("移動速度", -12);
    EXPECT_EQ(ini.Get_iniLONG("移動速度", 0), -12);
}

TEST_F(SettingsFile, LongTextsAreCutTo255CharactersOnWrite) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += "字";
    ini.Set_iniSTR("長い", text);
    std::string stored = readBytes(ini.Pr_IniFile);
    std::string expected;
    for (int i = 0; i < 255; ++i) expected += "字";
    EXPECT_EQ(stored, sjis::encode("[設定]\r\n長い=" + expected + "\r\n"));
    // Reading gives 254 bytes back: 127 double-byte characters.
    EXPECT_EQ(vb::Len(ini.Get_iniSTR("長い", "")), 127);
}

TEST_F(SettingsFile, TheSectionCanChangeBetweenCalls) {
    ini.Set_iniSTR("k", "one");
    ini.Pr_IniLabel = "別";
    EXPECT_EQ(ini.Get_iniSTR("k", "miss"), "miss");
    ini.Set_iniSTR("k", "two");
    EXPECT_EQ(ini.Get_iniSTR("k", ""), "two");
    ini.Pr_IniLabel = "設定";
    EXPECT_EQ(ini.Get_iniSTR("k", ""), "one");
}

TEST_F(SettingsFile, BothClassNamesShareOneBehaviour) {
    C_INI3b other;
    other.P_File = ini.Pr_IniFile;
    other.P_Label = "DVC";
    other.Set_iniSTR("\\1", "exerun a b");
    ini.Pr_IniLabel = "DVC";
    EXPECT_EQ(ini.Get_iniSTR("\\1", ""), "exerun a b");
}

TEST(SettingsDefaults, TheDefaultFileStandsBesideTheProgram) {
    C_loINI3 ini;
    EXPECT_EQ(ini.Pr_IniFile.substr(ini.Pr_IniFile.rfind('/') + 1), "common_tests.ini");
    EXPECT_EQ(ini.Pr_IniFile[0], '/');
}

}  // namespace
