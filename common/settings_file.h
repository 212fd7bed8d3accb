// Typed access to one section of a profile-format settings file.
// C_loINI3 (hop4, kel6) and C_INI3b (cmdpad) are the same class under two sets of member names.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

#include "vbtext.h"

// A stored value that the typed reader cannot convert (out of 32-bit range, not a truth value).
struct SettingsValueError : std::runtime_error {
    SettingsValueError(const std::string& file, const std::string& section, const std::string& key,
                       const std::string& value, const std::string& why);
};

namespace settings {
// The typed reads and padded writes, shared by both classes.
std::string getStr(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& miss);
int32_t getLong(const std::string& file, const std::string& section, const std::string& key, int32_t miss);
vb::Flag getBool(const std::string& file, const std::string& section, const std::string& key, vb::Flag miss);
// The writes return false when the file could not be written (it is then left as it was).
bool setStr(const std::string& file, const std::string& section, const std::string& key, const std::string& word);
bool setLong(const std::string& file, const std::string& section, const std::string& key, int32_t l);
bool setBool(const std::string& file, const std::string& section, const std::string& key, vb::Flag l);
// Default file: the program's folder, its name without extension, ".ini".
std::string defaultFile();

// The pieces of the typed calls, shared with the in-memory file (menu_file_image.h):
// the value a write stores (cut or padded with blanks to 255 characters), the default texts of the
// typed reads, and the conversions of what was read (they throw SettingsValueError naming the key).
std::string padded(const std::string& word);
std::string longDefault(int32_t miss);
std::string boolDefault(vb::Flag miss);
int32_t longFrom(const std::string& text, const std::string& file, const std::string& section,
                 const std::string& key);
vb::Flag boolFrom(const std::string& text, const std::string& file, const std::string& section,
                  const std::string& key);
}  // namespace settings

class C_loINI3 {
public:
    std::string Pr_IniFile = settings::defaultFile();
    std::string Pr_IniLabel;  // every holder sets its section before the first call

    std::string Get_iniSTR(const std::string& g_key, const std::string& g_miss) const {
        return settings::getStr(Pr_IniFile, Pr_IniLabel, g_key, g_miss);
    }
    int32_t Get_iniLONG(const std::string& g_key, int32_t g_miss) const {
        return settings::getLong(Pr_IniFile, Pr_IniLabel, g_key, g_miss);
    }
    vb::Flag Get_iniBOOL(const std::string& g_key, vb::Flag g_miss) const {
        return settings::getBool(Pr_IniFile, Pr_IniLabel, g_key, g_miss);
    }
    bool Set_iniSTR(const std::string& s_key, const std::string& s_word) const {
        return settings::setStr(Pr_IniFile, Pr_IniLabel, s_key, s_word);
    }
    bool Set_iniLONG(const std::string& s_key, int32_t s_l) const {
        return settings::setLong(Pr_IniFile, Pr_IniLabel, s_key, s_l);
    }
    bool Set_iniBOOL(const std::string& s_key, vb::Flag s_l) const {
        return settings::setBool(Pr_IniFile, Pr_IniLabel, s_key, s_l);
    }
};

class C_INI3b {
public:
    std::string P_File = settings::defaultFile();
    std::string P_Label;

    std::string Get_iniSTR(const std::string& g_key, const std::string& g_miss) const {
        return settings::getStr(P_File, P_Label, g_key, g_miss);
    }
    int32_t Get_iniLONG(const std::string& g_key, int32_t g_miss) const {
        return settings::getLong(P_File, P_Label, g_key, g_miss);
    }
    vb::Flag Get_iniBOOL(const std::string& g_key, vb::Flag g_miss) const {
        return settings::getBool(P_File, P_Label, g_key, g_miss);
    }
    bool Set_iniSTR(const std::string& s_key, const std::string& s_word) const {
        return settings::setStr(P_File, P_Label, s_key, s_word);
    }
    bool Set_iniLONG(const std::string& s_key, int32_t s_l) const {
        return settings::setLong(P_File, P_Label, s_key, s_l);
    }
    bool Set_iniBOOL(const std::string& s_key, vb::Flag s_l) const {
        return settings::setBool(P_File, P_Label, s_key, s_l);
    }
};
