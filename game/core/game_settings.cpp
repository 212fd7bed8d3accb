// The settings of section 設定 in hop4.ini (the game's six, then those for players with one switch): read once at
// start-up and written straight back, so the file always lists every key with the value in use. The file is read once
// and written once (at most), however many keys there are and however large it is.
//
// The profile format's lines end in CR LF (a lone LF is taken too, and a CR as the file's last byte); a lone CR
// elsewhere is not a line end. A file whose lines end in CR alone is therefore one long line: the keys behind a
// lone CR are not read, which stderr says with the file and line, every byte is kept, and the keys are
// written after that line (inside its section when the line begins with [設定], else in a new [設定] at the end).
#include <cstdio>
#include <iostream>

#include "atomic_file.h"
#include "checked_read.h"
#include "game.h"
#include "profile_image.h"
#include "sjis_notice.h"
#include "user_folders.h"

namespace hop4 {

namespace {

// A settings file is a few hundred bytes; far larger ones are still read and kept, up to this.
constexpr std::uint64_t kLargestSettingsFile = 256 * 1024 * 1024;

// The first line (counted by LF) holding a CR that ends no line, or 0.
std::size_t firstLoneCrLine(const std::string& bytes) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') ++line;
        // A CR as the file's very last byte ends the last line, as it does in the profile file's reader.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] != '\n') return line;
    }
    return 0;
}

}  // namespace

void Game::パラメータ読込() {
    DTini.Pr_IniLabel = "設定";
    const std::string& file = DTini.Pr_IniFile;
    const std::string& section = DTini.Pr_IniLabel;
    std::string bytes;
    const checked_read::Result read = checked_read::readFile(file, kLargestSettingsFile, bytes);
    if (!read.ok() && read.outcome != checked_read::Outcome::Missing) {
        // Written back over, an unreadable file would be lost: the game stops instead.
        throw GameError("設定ファイルを読めません: " + file + " (" + checked_read::reason(read, kLargestSettingsFile) +
                        ")");
    }
    if (const std::size_t line = firstLoneCrLine(bytes)) {
        std::fprintf(stderr,
                     "hop4: %s の %zu 行目に CR だけの行末があります。CR だけでは行は終わらないので、そこから後の"
                     "設定は読みません（ファイルはそのまま残し、[設定] を後ろに書き足します）。\n",
                     file.c_str(), line);
    }
    sjis::tellUnreadableOnce(file, bytes);  // its bytes are kept, but the user should know
    profile::Image ini(file, bytes);
    const auto readLong = [&](const char* key, int32_t miss) {
        return settings::longFrom(ini.read(section, key, settings::longDefault(miss)), file, section, key);
    };
    const auto readBool = [&](const char* key, vb::Flag miss) {
        return settings::boolFrom(ini.read(section, key, settings::boolDefault(miss)), file, section, key);
    };
    try {
        MoveSpeed = readLong("移動速度", 8);
        JumpPower = readLong("ジャンプ力", 18);
        FramePeriod = readLong("動作レート", 50);
        MidiPort = readLong("MIDI再生ポート", -1);
        InfoShow = readBool("情報表示", vb::False);
        SpecialKeys = readBool("特殊キー処理", vb::True);
        IgnoreRepeats = readBool("リピート無視", vb::False);
        HoldMenuMs = readLong("長押しメニュー", 0);
        IdleMenuSeconds = readLong("放置メニュー", 0);
        MenuScanMs = readLong("メニュー送り", 2000);
        MusicVolume = readLong("音楽音量", 100);
        EffectsVolume = readLong("効果音量", 100);
    } catch (const SettingsValueError& e) {
        throw GameError(std::string("設定ファイルの値を読めません: ") + e.what());
    }
    const auto writeValue = [&](const char* key, const std::string& value) {
        ini.write(section, key, settings::padded(value));
    };
    writeValue("移動速度", std::to_string(MoveSpeed));
    writeValue("ジャンプ力", std::to_string(JumpPower));
    writeValue("動作レート", std::to_string(FramePeriod));
    writeValue("MIDI再生ポート", std::to_string(MidiPort));
    writeValue("情報表示", InfoShow ? "True" : "False");
    writeValue("特殊キー処理", SpecialKeys ? "True" : "False");
    writeValue("リピート無視", IgnoreRepeats ? "True" : "False");
    writeValue("長押しメニュー", std::to_string(HoldMenuMs));
    writeValue("放置メニュー", std::to_string(IdleMenuSeconds));
    writeValue("メニュー送り", std::to_string(MenuScanMs));
    writeValue("音楽音量", std::to_string(MusicVolume));
    writeValue("効果音量", std::to_string(EffectsVolume));
    if (read.ok() && ini.bytes() == bytes) return;  // nothing changed: the file is not rewritten
    // A folder that cannot be written leaves the file as it was; the game runs with the values read and
    // says on stderr which file it could not write.
    std::string why;
    bool saved = user_folders::makeFolder(user_folders::folderOf(file), why);
    if (saved && !ini.save(&why)) saved = false;
    if (!saved) std::cerr << "hop4: 設定ファイルに書けません: " << file << " (" << why << ")\n";
}

}  // namespace hop4
