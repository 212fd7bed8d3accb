// The profile-file reader and writer on any file: read a key (also as a number and as a truth value),
// write one key, read it again. The write must keep every other line byte for byte and in order, a key with a
// plain name must read back as the value written (trimmed, cut to 254 bytes of Shift-JIS), and a value read and
// written back must read back the same, bytes that are not Shift-JIS included.
// Where the launcher's in-memory menu file exists, it must answer and write exactly as the service does.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "profile_file.h"
#include "settings_file.h"
#include "sjis.h"
#if SUITE_FUZZ_MENU_IMAGE
#include "menu_file_image.h"
#endif

namespace {

// The file's lines, each with its line end ("\n" kept, so "\r\n" stays inside the line).
std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t nl = bytes.find('\n', pos);
        size_t end = nl == std::string::npos ? bytes.size() : nl + 1;
        lines.push_back(bytes.substr(pos, end - pos));
        pos = end;
    }
    return lines;
}

// The same line, allowing the old last line (no line end, or a lone CR) to have gained a proper "\r\n".
bool sameLine(const std::string& before, const std::string& after, bool beforeIsLast) {
    if (before == after) return true;
    if (!beforeIsLast || before.empty() || before.back() == '\n') return false;
    return after == before + "\r\n" || (before.back() == '\r' && after == before + "\n");
}

// At most one old line replaced and at most two lines added, everything else equal and in order.
bool otherLinesKept(const std::string& oldBytes, const std::string& newBytes) {
    const std::vector<std::string> a = linesOf(oldBytes), b = linesOf(newBytes);
    size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && sameLine(a[prefix], b[prefix], prefix + 1 == a.size())) ++prefix;
    size_t suffix = 0;
    while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
           sameLine(a[a.size() - 1 - suffix], b[b.size() - 1 - suffix], suffix == 0))
        ++suffix;
    return a.size() - prefix - suffix <= 1 && b.size() - prefix - suffix <= 2;
}

std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// Names the file format can hold as they are: representable in Shift-JIS, no blank or tab at either
// end (they are trimmed on reading), a section without "]", a key without "=" that does not look like a
// section, neither empty.
bool plainName(const std::string& name, bool isKey) {
    if (name.empty() || trimmed(name) != name) return false;
    if (sjis::decodeKeepingBytes(sjis::encode(name)) != name) return false;
    if (name.find_first_of("\r\n") != std::string::npos) return false;
    if (isKey) return name.find('=') == std::string::npos && name.front() != '[' && name.find('\0') == std::string::npos;
    return name.find(']') == std::string::npos;
}

// The value as a reader gets it back: Shift-JIS, trimmed, at most 254 bytes, no half character; bytes that are
// not Shift-JIS come back as they went in.
std::string expectedValue(const std::string& value) {
    std::string bytes = trimmed(sjis::encode(value));
    if (bytes.size() > 254) {
        size_t i = 0;
        while (i < 254) {
            const unsigned char b = static_cast<unsigned char>(bytes[i]);
            const size_t step = ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 2 : 1;
            if (i + step > 254) break;
            i += step;
        }
        bytes.resize(i);
    }
    return sjis::decodeKeepingBytes(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string section = in.ConsumeRandomLengthString(40);
    const std::string key = in.ConsumeRandomLengthString(40);
    const std::string value = in.ConsumeRandomLengthString(400);
    const std::string original = in.ConsumeRemainingBytesAsString();
    const std::string file = fuzz::writeFile("settings.ini", original);

    const std::string before = profile::read(file, section, key, "miss");
    try {
        settings::getLong(file, section, key, 7);
    } catch (const SettingsValueError&) {
    }
    try {
        settings::getBool(file, section, key, vb::True);
    } catch (const SettingsValueError&) {
    }
#if SUITE_FUZZ_MENU_IMAGE
    MenuFileImage image(file);
    image.Pr_IniLabel = section;
    FUZZ_CHECK(image.Get_iniSTR(key, "miss") == before, "the menu file image reads another value than the service");
#endif

    // What was read, written back, reads back the same, whatever its bytes (Shift-JIS or not), and only its
    // line changes. (A value cut at 254 bytes in the middle of blanks would lose them: left out.)
    if (before != "miss" && trimmed(before) == before) {
        if (profile::write(file, section, key, before)) {
            FUZZ_CHECK(profile::read(file, section, key, "miss") == before, "a value written back reads otherwise");
            FUZZ_CHECK(otherLinesKept(original, fuzz::readFile(file)), "writing back a value changed other lines");
        }
        fuzz::writeFile("settings.ini", original);
    }

    const bool written = profile::write(file, section, key, value);
    const std::string after = fuzz::readFile(file);
    if (!written) {
        FUZZ_CHECK(after == original, "a refused write changed the file");
        return 0;
    }
    FUZZ_CHECK(otherLinesKept(original, after), "a write changed lines other than its key's");
    if (plainName(section, false) && plainName(key, true)) {
        FUZZ_CHECK(profile::read(file, section, key, "miss") == expectedValue(value),
                   "a written key does not read back as its value");
    }

#if SUITE_FUZZ_MENU_IMAGE
    // The padded write of the settings class, on the image and through the service, gives the same bytes.
    if ((section + key + value).find_first_of("\r\n") == std::string::npos) {
        fuzz::writeFile("settings.ini", original);
        settings::setStr(file, section, key, value);
        image.Set_iniSTR(key, value);
        FUZZ_CHECK(image.bytes() == fuzz::readFile(file), "the menu file image writes other bytes than the service");
    }
#endif
    return 0;
}
