#include "line_list.h"

#include <span>

#include "atomic_file.h"
#include "command_section.h"
#include "menu_file_image.h"
#include "sjis.h"
#include "vbtext.h"

namespace {

const char* const kMissing = "miss";
// No stored value can hold a line feed, so this default only comes back for a missing key.
const char* const kNotStored = "\n";
constexpr int32_t kMaxLines = 9999;

bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// What reading a stored line gives back: the settings class keeps 255 characters, the file holds
// Shift-JIS, and the reader trims blanks and tabs and keeps at most 254 bytes, never half a
// double-byte character.
std::string readBackForm(const std::string& line) {
    std::string bytes = sjis::encode(vb::Left(line, 255));
    size_t first = bytes.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    bytes = bytes.substr(first, bytes.find_last_not_of(" \t") - first + 1);
    size_t kept = 0;
    while (kept < bytes.size()) {
        size_t step = isLeadByte(static_cast<unsigned char>(bytes[kept])) ? 2 : 1;
        if (kept + step > 254) break;
        kept += step;
    }
    return sjis::decodeKeepingBytes(bytes.substr(0, kept));
}

}  // namespace

MenuCommandLines::MenuCommandLines() { Ini.P_Label = command_section::kName; }

void MenuCommandLines::StartUp(const std::vector<std::string>& arguments) {
    Ini.P_File = MenuFileFromArguments(arguments, Ini.P_File);
    Ini.P_Label = command_section::kName;
    LinesLoad();
}

std::string MenuCommandLines::LineKey(int32_t n) { return command_section::lineKey(n); }

void MenuCommandLines::LinesClear() {
    LineCount = 0;
    LineList.assign(1, std::string());
}

void MenuCommandLines::LinesAdd(const std::string& text) {
    LineCount += 1;
    LineList.resize(static_cast<size_t>(LineCount) + 1);
    LineList[static_cast<size_t>(LineCount)] = text;
}

void MenuCommandLines::LinesLoad() {
    LinesClear();
    // One read of the file, without waiting and within the limit, for all the lines.
    MenuFileImage file(Ini.P_File);
    LoadProblem = file.readProblem();
    if (!LoadProblem.empty()) {
        LoadProblem = Ini.P_File + ": " + LoadProblem;
        return;
    }
    command_section::readLines(file, kMaxLines, kMissing, [this](const std::string& value) {
        if (value == kMissing) return false;
        // A value comes without its outer blanks, except one longer than the reader keeps: cut at 254 bytes, it
        // may end in a blank. It is held without, as saving and loading it again would give it.
        LinesAdd(value.substr(0, value.find_last_not_of(" \t") + 1));
        return true;
    });
}

bool MenuCommandLines::LinesSave(std::string* error) {
    // Every line goes through the settings class's write, on one image of the file that is written
    // back once: the bytes of writing the lines one by one, in one atomic replace instead of one per line.
    MenuFileImage file(Ini.P_File);
    command_section::writeLines(file, std::span(LineList).subspan(1, static_cast<size_t>(LineCount)));
    if (!file.save(error)) return false;

    // A line the settings class refuses (a line break inside it) is not written: read the lines back so
    // a file that does not hold them is never taken for a saved one.
    MenuFileImage saved(Ini.P_File);
    saved.Pr_IniLabel = command_section::kName;
    for (int32_t n = 1; n <= LineCount; ++n) {
        const std::string& line = LineList[static_cast<size_t>(n)];
        if (saved.Get_iniSTR(LineKey(n), kNotStored) != readBackForm(line)) {
            if (error) *error = atomic_file::writeProblem(Ini.P_File);
            return false;
        }
    }
    return true;
}

std::string MenuFileFromArguments(const std::vector<std::string>& arguments, const std::string& defaultFile) {
    std::string joined;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) joined += ' ';
        joined += arguments[i];
    }
    return joined.empty() ? defaultFile : joined;
}
