#include "setting_assignment.h"

#include <charconv>
#include <cstdint>

#include "atomic_file.h"
#include "checked_read.h"
#include "profile_image.h"
#include "settings_file.h"
#include "user_folders.h"

namespace hop4 {

namespace {

struct KeyKind {
    const char* name;
    bool truthValue;  // True / False; otherwise a whole number
};

// Every key of section 設定, in the order the game writes them.
constexpr KeyKind Keys[] = {
    {"移動速度", false},     {"ジャンプ力", false},   {"動作レート", false},  {"MIDI再生ポート", false},
    {"情報表示", true},      {"特殊キー処理", true},  {"リピート無視", true}, {"長押しメニュー", false},
    {"放置メニュー", false}, {"メニュー送り", false}, {"音楽音量", false},    {"効果音量", false},
};

constexpr std::uint64_t kLargestSettingsFile = 256 * 1024 * 1024;

bool wholeNumber(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && at == end;
}

}  // namespace

std::string AssignableKeys() {
    std::string names;
    for (const KeyKind& k : Keys) names += (names.empty() ? "" : ", ") + std::string(k.name);
    return names;
}

Outcome AssignSetting(const std::string& iniFile, std::string_view assignment) {
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos) return Outcome::failed("--set takes KEY=VALUE, like 長押しメニュー=3000");
    const std::string key(assignment.substr(0, equals));
    const std::string value(assignment.substr(equals + 1));
    const KeyKind* kind = nullptr;
    for (const KeyKind& k : Keys) {
        if (key == k.name) kind = &k;
    }
    if (!kind) return Outcome::failed("unknown key " + key + " (the keys: " + AssignableKeys() + ")");
    if (kind->truthValue ? value != "True" && value != "False" : !wholeNumber(value)) {
        return Outcome::failed(key + " takes " + (kind->truthValue ? "True or False" : "a whole number") + ", not " +
                               value);
    }

    std::string bytes;
    const checked_read::Result read = checked_read::readFile(iniFile, kLargestSettingsFile, bytes);
    if (!read.ok() && read.outcome != checked_read::Outcome::Missing) {
        return Outcome::failed("cannot read " + iniFile + " (" + checked_read::reason(read, kLargestSettingsFile) +
                               ")");
    }
    profile::Image ini(iniFile, bytes);
    ini.write("設定", key, settings::padded(value));
    std::string why;
    if (!user_folders::makeFolder(user_folders::folderOf(iniFile), why)) return Outcome::failed(why);
    if (!ini.save()) return Outcome::failed(atomic_file::writeProblem(iniFile));
    return Outcome::done();
}

}  // namespace hop4
