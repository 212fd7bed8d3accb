// Reading and writing the menu definition file: sections "Kel6" (the menu's settings), "HM1.4" (the
// items) and "DVC" (the command lines), key by key with the settings class's calls, on an image of the
// file that is read once per load and written once per save (menu_file_image.h).
#include <algorithm>
#include <iostream>

#include "command_section.h"
#include "menu_definition.h"
#include "menu_file_image.h"
#include "settings_file.h"
#include "sjis.h"
#include "utf8.h"
#include "vbtext.h"

namespace {

const char* const kSettingsSection = "Kel6";
const char* const kItemsSection = "HM1.4";
const char* const kListEnd = "code_end";

std::string itemKey(int32_t n, const char* field) { return std::to_string(n) + "_" + field; }

// Command lines are held in lower case, except a letter right after a kept byte that is not Shift-JIS where
// the lower case would join the two into a character: the byte could not be written back.
std::string lowerCase(const std::string& line) {
    std::string lowered = vb::LCase(line);
    if (lowered == line) return lowered;
    const std::u32string before = utf8::toU32(line);
    std::u32string after = utf8::toU32(lowered);
    sjis::keepCaseBesideKeptBytes(before, after);
    return utf8::fromU32(after);
}

}  // namespace

MenuDefinition::MenuDefinition() : MenuDefinition(NoEffectsPlatform::instance()) {}

MenuDefinition::MenuDefinition(LauncherPlatform& platform) : platform_(&platform) {}

NoEffectsPlatform& NoEffectsPlatform::instance() {
    static NoEffectsPlatform none;
    return none;
}

// A number the settings class cannot turn into 32 bits (Interval1=99999999999) would otherwise stop
// the launcher at every cycle: the key's default serves instead, and the author is told on stderr.
int32_t MenuDefinition::readLong(const MenuFileImage& file, const std::string& key, int32_t fallback) {
    try {
        return file.Get_iniLONG(key, fallback);
    } catch (const SettingsValueError& e) {
        std::cerr << "kel6: " << e.what() << "; " << fallback << " is used instead\n";
        return fallback;
    }
}

void MenuDefinition::INI_Load() {
    MenuFileImage file(P_File);
    if (!file.readProblem().empty()) {
        throw MenuUnreadable("メニューファイルを読めません: " + P_File + "（" + file.readProblem() + "）");
    }
    INI_LoadFrom(file);
}

void MenuDefinition::INI_LoadFrom(MenuFileImage& file) {
    file.Pr_IniLabel = kSettingsSection;
    Kel_Interval1 = readLong(file, "Interval1", 2000);
    Kel_GType = file.Get_iniSTR("GType", "");
    Kel_Gc_Max = readLong(file, "Kel_Gc_Max", 6);
    Kel_Gc_X = readLong(file, "Kel_Gc_X", 3);
    Kel_Gc_Y = readLong(file, "Kel_Gc_Y", 2);
    Kel_Speak = readLong(file, "Speak", 0);
    Kel_Accept = std::max(readLong(file, "Accept", 0), 0);
    Kel_Pause = std::max(readLong(file, "Pause", 0), 0);
    Kel_Scan = file.Get_iniSTR("Scan", "");
    Kel_Frame = file.Get_iniSTR("Frame", "");
    Kel_Labels = readLong(file, "Labels", 0);
    Kel_PictureGrid = readLong(file, "PictureGrid", 0);
    Kel_LeaveHold = std::max(readLong(file, "LeaveHold", 0), 0);

    // A mistyped huge Kel_Gc_Max must not make a cycle read for hours: one load reads at most
    // as many items as the file can hold command lines. Kel_Gc_Max itself keeps the file's value.
    file.Pr_IniLabel = kItemsSection;
    const int32_t itemsToRead = std::min(Kel_Gc_Max, static_cast<int32_t>(kMaxLines));
    for (int32_t n = 1; n <= itemsToRead; ++n) {
        MenuItem item;
        item.Bmp = file.Get_iniSTR(itemKey(n, "Bmp"), "");
        item.BmpSet = file.Get_iniSTR(itemKey(n, "BmpSet"), "");
        item.DVC = file.Get_iniSTR(itemKey(n, "DVC"), "");
        item.Text = file.Get_iniSTR(itemKey(n, "Text"), "");
        item.Voice = file.Get_iniSTR(itemKey(n, "Voice"), "");
        item.X = readLong(file, itemKey(n, "X"), 0);
        item.Y = readLong(file, itemKey(n, "Y"), 0);
        item.XX = readLong(file, itemKey(n, "XX"), 0);
        item.YY = readLong(file, itemKey(n, "YY"), 0);
        items_.push_back(std::move(item));
    }

    // The list ends with its first "code_end" line (a missing key reads as one). When the first
    // 999 lines hold none, the list is those 999 lines without a closing line: the count never
    // names a line that does not exist, nothing is invented, and lines beyond are left in the file.
    lines_.clear();
    command_section::readLines(file, kMaxLines, kListEnd, [this](const std::string& value) {
        lines_.push_back(lowerCase(value));
        return lines_.back() != kListEnd;
    });
}

void MenuDefinition::INI_Save() {
    MenuFileImage file(P_File);
    INI_SaveTo(file);

    // A menu file that cannot be written (read-only, on a CD) still runs; its author hears of it once.
    std::string error;
    if (!file.save(&error)) {
        static std::string told;
        if (told != P_File) std::cerr << "kel6: the menu file is used as it is: " << error << "\n";
        told = P_File;
    }
}

void MenuDefinition::INI_SaveTo(MenuFileImage& file) const {
    file.Pr_IniLabel = kSettingsSection;
    file.Set_iniSTR("Test", "test");
    file.Set_iniLONG("Interval1", Kel_Interval1);
    file.Set_iniSTR("Gtype", Kel_GType);
    file.Set_iniLONG("Kel_Gc_Max", Kel_Gc_Max);
    file.Set_iniLONG("Kel_Gc_X", Kel_Gc_X);
    file.Set_iniLONG("Kel_Gc_Y", Kel_Gc_Y);

    file.Pr_IniLabel = kItemsSection;
    for (int32_t n = 1; n <= itemCount(); ++n) {
        const MenuItem& item = items_[static_cast<size_t>(n - 1)];
        file.Set_iniBOOL(itemKey(n, "Set"), vb::True);
        file.Set_iniSTR(itemKey(n, "Bmp"), item.Bmp);
        file.Set_iniSTR(itemKey(n, "BmpSet"), item.BmpSet);
        file.Set_iniSTR(itemKey(n, "DVC"), item.DVC);
        file.Set_iniSTR(itemKey(n, "Text"), item.Text);
    }

    command_section::writeLines(file, lines_);
}

void MenuDefinition::replaceContents(std::vector<MenuItem> items, std::vector<std::string> lines) {
    items_ = std::move(items);
    lines_.clear();
    for (const std::string& line : lines) {
        lines_.push_back(lowerCase(line));
        if (lines_.back() == kListEnd) return;  // the list ends at its first "code_end"
        // 999 lines without a closing one, as a load holds a file whose first 999 lines have none: line 999
        // keeps its text instead of becoming "code_end".
        if (lines_.size() == static_cast<size_t>(kMaxLines)) return;
    }
    lines_.push_back(kListEnd);
}

std::string MenuDefinition::heldLine(const std::string& line) { return lowerCase(line); }

void MenuDefinition::Get_Par(int32_t h_Cnt, std::string& h_画像, std::string& h_選択画像,
                             std::string& h_コマンド) const {
    if (h_Cnt < 1 || h_Cnt > itemCount()) {
        h_画像.clear();
        h_選択画像.clear();
        h_コマンド.clear();
        return;
    }
    const MenuItem& item = items_[static_cast<size_t>(h_Cnt - 1)];
    h_画像 = item.Bmp;
    h_選択画像 = item.BmpSet;
    h_コマンド = item.DVC;
}

// The caption as the screens show it: bytes of the file that are not Shift-JIS, kept in the item for the
// write-back, show as U+FFFD.
std::string MenuDefinition::F_GetPar_Text(int32_t h_Cnt) const {
    if (h_Cnt < 1 || h_Cnt > itemCount()) return "";
    return sjis::shown(items_[static_cast<size_t>(h_Cnt - 1)].Text);
}

std::string MenuDefinition::F_GetPar_Command(int32_t h_Cnt) const {
    std::string bmp, bmpSet, command;
    Get_Par(h_Cnt, bmp, bmpSet, command);
    return command;
}
