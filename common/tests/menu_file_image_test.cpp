// The in-memory menu file must read and write exactly as the settings class does on the file itself:
// the same operations on both, compared after every step, over awkward files.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <random>

#include "atomic_file.h"
#include "menu_file_image.h"
#include "settings_file.h"
#include "sjis.h"
#include "temp_folder.h"

namespace {

struct Fixture {
    const char* name;
    std::optional<std::string> bytes;  // none: the file does not exist
};

std::string sj(const std::string& utf8) { return sjis::encode(utf8); }

std::vector<Fixture> fixtures() {
    std::string longValue = "1_Text=" + std::string(250, 'x') + sj("あいう") + "\r\n";
    std::string garbage;
    for (int i = 0; i < 600; ++i) garbage.push_back(static_cast<char>((i * 37 + 11) % 256));
    return {
        {"Missing", std::nullopt},
        {"Empty", std::string()},
        {"Normal", sj("[Kel6]\r\nInterval1=3000\r\nGType=Gx\r\n[HM1.4]\r\n1_Text=ゲーム\r\n1_DVC=*game\r\n"
                      "[DVC]\r\n\\1=*game\r\n\\2=exerunwait hop4\r\n\\3=code_end\r\n")},
        {"LfEndingsNoFinalEnd", "[kel6]\n  interval1 = 10 \n\n\n[dvc]\n\\1=beep\n\\2=x"},
        {"DuplicateSectionsAndKeys", "[DVC]\r\n\\1=first\r\n\\1=second\r\n[Other]\r\na=1\r\n[dvc]\r\n\\2=late\r\n"},
        {"OddLines", "no equals here\r\n[ HM1.4 ]  \r\n\t1_Text\t=\t spaced \t\r\n[broken\r\n=novalue\r\n[a]=b\r\n \r\n"},
        {"JapaneseNamesAndLongValue", sj("[設定]\r\nジャンプ力=20abc\r\n[HM1.4]\r\n") + longValue},
        {"Numbers", "[Kel6]\r\nInterval1=99999999999\r\nKel_Gc_Max=&H10\r\nKel_Gc_X=2.5\r\nKel_Gc_Y=-3.5\r\n"},
        {"Garbage", garbage + "\r\n[DVC]\r\n\\1=ok\r\n"},
        {"LoneCarriageReturnAtTheEnd", "[Kel6]\r\nInterval1=5\r\n[DVC]\r\n\\1=beep\r"},
        {"SectionsClosedByCommentsAndBlanks",
         "[kel6]\r\n; the look\r\nGTYPE = Gx\r\n\r\n; items next\r\n[Hm1.4]\r\n\r\n[DVC]\n\\1=beep\n\n"},
        {"LastKeyWithoutLineEnd", "[DVC]\r\n\\1=beep"},
    };
}

// Awkward names too: a section named with "]" or blanks around it reads as another one, and a key starting with
// "[" or holding "=" writes a line that reads as a header or as another key.
const std::vector<std::string> kSections = {"Kel6", "KEL6", "HM1.4", "DVC", "dvc", "Other", "設定", "New",
                                            "a]b",  " Other"};
const std::vector<std::string> kKeys = {"Interval1", "interval1", "GType", "Gtype", "Kel_Gc_Max", "Kel_Gc_X",
                                        "Kel_Gc_Y",  "1_Text",    "1_DVC", "\\1",    "\\2",        "\\3",
                                        "a",         "ジャンプ力", "Test", "2_Set",     "[x",         "k=v",
                                        " a"};
const std::vector<std::string> kValues = {"", "test", "*game", "exerunwait hop4 草原２", "  blanks  ",
                                          std::string(300, 'y'), "ａｂｃ", "12", "-7", "True"};

TEST(MenuFileImage, ReadsAndWritesExactlyAsTheSettingsClass) {
    for (const Fixture& fx : fixtures()) {
        SCOPED_TRACE(fx.name);
        TempFolder dir(TempFolder::kInMemory);  // the settings class flushes every write: keep that cheap
        const std::string path = dir.file("menu.ini");
        if (fx.bytes) std::ofstream(path, std::ios::binary) << *fx.bytes;

        C_loINI3 reference;
        reference.Pr_IniFile = path;
        MenuFileImage image(path);
        std::mt19937 random(12345);
        auto pick = [&random](const std::vector<std::string>& from) { return from[random() % from.size()]; };

        for (int step = 0; step < 300; ++step) {
            SCOPED_TRACE(step);
            const std::string section = pick(kSections), key = pick(kKeys), value = pick(kValues);
            reference.Pr_IniLabel = image.Pr_IniLabel = section;
            switch (random() % 6) {
                case 0:
                    ASSERT_EQ(image.Get_iniSTR(key, value), reference.Get_iniSTR(key, value));
                    continue;
                case 1: {
                    std::optional<int32_t> want, got;
                    try { want = reference.Get_iniLONG(key, 42); } catch (const SettingsValueError&) {}
                    try { got = image.Get_iniLONG(key, 42); } catch (const SettingsValueError&) {}
                    ASSERT_EQ(got, want) << key;
                    continue;
                }
                case 2:
                    reference.Set_iniSTR(key, value);
                    image.Set_iniSTR(key, value);
                    break;
                case 3: {
                    const int32_t number = static_cast<int32_t>(random() % 2001) - 1000;
                    reference.Set_iniLONG(key, number);
                    image.Set_iniLONG(key, number);
                    break;
                }
                case 4: {
                    const vb::Flag truth = random() % 2 ? vb::True : vb::False;
                    reference.Set_iniBOOL(key, truth);
                    image.Set_iniBOOL(key, truth);
                    break;
                }
                default:
                    ASSERT_EQ(image.Get_iniSTR(key, ""), reference.Get_iniSTR(key, ""));
                    continue;
            }
            std::string bytes;
            atomic_file::readAll(path, bytes);
            ASSERT_EQ(image.bytes(), bytes);
        }
        // Saving writes what the settings class has written.
        std::string expected;
        atomic_file::readAll(path, expected);
        const std::string copy = dir.file("copy.ini");
        if (fx.bytes) std::ofstream(copy, std::ios::binary) << *fx.bytes;
        MenuFileImage fromStart(copy);
        ASSERT_TRUE(atomic_file::writeAll(copy + ".bytes", image.bytes()));
        std::string imageBytes;
        atomic_file::readAll(copy + ".bytes", imageBytes);
        EXPECT_EQ(imageBytes, expected);
    }
}

TEST(MenuFileImage, SavesOnlyWhenSomethingChanged) {
    TempFolder dir;
    const std::string path = dir.file("m.ini");
    MenuFileImage missing(path);
    EXPECT_TRUE(missing.save());
    EXPECT_TRUE(std::filesystem::exists(path));  // a missing file is created, even empty

    std::ofstream(path, std::ios::binary) << "[A]\r\nk=v" + std::string(254, ' ') + "\r\n";
    MenuFileImage same(path);
    same.Pr_IniLabel = "A";
    same.Set_iniSTR("k", "v");
    ::chmod(path.c_str(), 0444);
    ::chmod(dir.path().c_str(), 0555);
    EXPECT_TRUE(same.save());  // nothing to write: no attempt, no failure
    ::chmod(dir.path().c_str(), 0755);
}

}  // namespace

namespace {

TEST(MenuFileImage, AKeyAddedAfterALoneCarriageReturnStandsOnItsOwnLine) {
    TempFolder dir;
    const std::string path = dir.file("menu.ini");
    std::ofstream(path, std::ios::binary) << "[Kel6]\r\nInterval1=5\r";
    MenuFileImage image(path);
    image.Pr_IniLabel = "DVC";
    image.Set_iniSTR("\\1", "beep");
    EXPECT_EQ(image.bytes(), "[Kel6]\r\nInterval1=5\r\n[DVC]\r\n\\1=beep" + std::string(251, ' ') + "\r\n");
}

}  // namespace
