#include "settings_file.h"

#include <cmath>
#include <cstdlib>

#include "profile_file.h"
#include "program_path.h"

SettingsValueError::SettingsValueError(const std::string& file, const std::string& section, const std::string& key,
                                       const std::string& value, const std::string& why)
    : std::runtime_error("settings file " + file + ", section [" + section + "], key " + key + ": value \"" +
                         value + "\" " + why) {}

namespace settings {

namespace {

constexpr int kPaddedLength = 255;  // every written value is padded with blanks to this many characters

// True when the whole text (blanks and tabs aside) is one number, as a truth value may be written.
bool wholeTextIsNumber(const std::string& text, double& value) {
    std::string compact;
    for (char c : text) {
        if (c != ' ' && c != '\t') compact.push_back(c);
    }
    if (compact.empty()) return false;
    if (compact[0] == '&') {
        if (compact.size() < 3) return false;
        char kind = compact[1];
        const char* digits = (kind == 'H' || kind == 'h') ? "0123456789abcdefABCDEF"
                             : (kind == 'O' || kind == 'o') ? "01234567" : nullptr;
        if (!digits || compact.find_first_not_of(digits, 2) != std::string::npos) return false;
        value = vb::Val(compact);
        return true;
    }
    for (char& c : compact) {
        if (c == 'D' || c == 'd') c = 'e';
    }
    char* end = nullptr;
    value = std::strtod(compact.c_str(), &end);
    bool allDigitsOrSigns = compact.find_first_not_of("0123456789+-.eE") == std::string::npos;
    return allDigitsOrSigns && end && *end == '\0';
}

}  // namespace

std::string padded(const std::string& word) {
    std::string cut = vb::Left(word, kPaddedLength);
    int missing = kPaddedLength - vb::Len(cut);
    return cut + std::string(static_cast<size_t>(missing > 0 ? missing : 0), ' ');
}

std::string longDefault(int32_t miss) { return vb::Str(static_cast<int64_t>(miss)); }

std::string boolDefault(vb::Flag miss) { return miss ? "True" : "False"; }

int32_t longFrom(const std::string& text, const std::string& file, const std::string& section,
                 const std::string& key) {
    try {
        return vb::CLng(vb::Val(text));
    } catch (const vb::OverflowError&) {
        throw SettingsValueError(file, section, key, text, "is not a 32-bit whole number");
    }
}

vb::Flag boolFrom(const std::string& read, const std::string& file, const std::string& section,
                  const std::string& key) {
    std::string text = vb::Trim(read);
    std::string upper = vb::UCase(text);
    if (upper == "TRUE") return vb::True;
    if (upper == "FALSE") return vb::False;
    double number;
    if (wholeTextIsNumber(text, number)) return vb::flag(number != 0);
    throw SettingsValueError(file, section, key, text, "is not a truth value (True, False or a number)");
}

std::string defaultFile() { return program::folder() + "/" + program::baseName() + ".ini"; }

std::string getStr(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& miss) {
    return profile::read(file, section, key, miss);
}

int32_t getLong(const std::string& file, const std::string& section, const std::string& key, int32_t miss) {
    return longFrom(profile::read(file, section, key, longDefault(miss)), file, section, key);
}

vb::Flag getBool(const std::string& file, const std::string& section, const std::string& key, vb::Flag miss) {
    return boolFrom(profile::read(file, section, key, boolDefault(miss)), file, section, key);
}

bool setStr(const std::string& file, const std::string& section, const std::string& key, const std::string& word) {
    return profile::write(file, section, key, padded(word));  // a file that cannot be written is left as it was
}

bool setLong(const std::string& file, const std::string& section, const std::string& key, int32_t l) {
    return setStr(file, section, key, std::to_string(l));
}

bool setBool(const std::string& file, const std::string& section, const std::string& key, vb::Flag l) {
    return setStr(file, section, key, l ? "True" : "False");
}

}  // namespace settings
