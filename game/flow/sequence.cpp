// The two ways through the game (all five stages between title and ending, or the one stage named on
// the command line or given by --stage), and the fixed order of one stage.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "game.h"

namespace hop4 {

namespace {

// The stage's music: the first "*.mid" of its folder (any case of the extension), in name order so
// the choice does not depend on the file system. "" when there is none: that load then fails and the
// music switches itself off, as for any missing music file.
std::string firstMidiFile(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext == ".mid" && !it->is_directory(ec)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names.empty() ? std::string() : names.front();
}

}  // namespace

void Game::ゲーム() {
    初期設定();
    サウンド初期設定();
    MidiPortNo = MidiPort;
    MidiInit();
    const std::string opening = AppPath + "/data/オープニング.mid";
    notify("MidiPlay", opening);
    MidiPlay(opening);
    notify("タイトル画面");
    タイトル画面();
    notify("MidiStop");
    MidiStop();
    for (std::string_view stage : StageList) {
        int32_t goal = 99;
        ステージST(std::string(stage), goal);
    }
    const std::string ending = AppPath + "/data/エンディング.mid";
    notify("MidiPlay", ending);
    MidiPlay(ending);
    notify("クリア画面");
    クリア画面();
    notify("MidiStop");
    MidiStop();
    notify("MidiClose");
    MidiClose();
}

void Game::ゲーム1ST() {
    初期設定();
    サウンド初期設定();
    MidiPortNo = MidiPort;
    MidiInit();
    int32_t goal = 99;
    ステージST(StageFolder.empty() ? CmdLine : StageNameOfFolder(StageFolder), goal);
    notify("MidiStop");
    MidiStop();
    notify("MidiClose");
    MidiClose();
}

void Game::playStage(const std::string& folder, const std::string& ステージ, const std::string& number,
                     int32_t& ゴールチェック) {
    notify("ステージ設定", ステージ);
    ステージ設定(folder, ステージ, number);

    // A try-out from the map editor starts playing at once: its maker has seen the stage's intro before.
    if (!TestPlay) {
        const std::string intro = AppPath + "/data/ステージオープニング.mid";
        notify("MidiPlay", intro);
        MidiPlay(intro);
        notify("ステージOP", ステージ);
        ステージOP(ステージ);
        notify("MidiStop");
        MidiStop();
    }

    const std::string music = folder + "/" + firstMidiFile(folder);
    notify("MidiLoop", music);
    MidiLoop(music);
    platform.setCaption(ステージ);  // the window is named after the stage while it is played
    notify("ゲームGO", ステージ);
    BeginAttempt(ステージ);
    ゲームGO(ゴールチェック);
    EndAttempt("goal");
    notify("MidiStop");
    MidiStop();
}

void Game::ステージST(const std::string& ステージ, int32_t& ゴールチェック) {
    notify("ステージST", ステージ);
    // Only a one-character number (0 to 9) selects a numbered map; 99 and the rest give map.txt.
    std::string number = vb::Trim(vb::Str(static_cast<int64_t>(ゴールチェック)));
    if (vb::Len(number) > 1) number.clear();
    const std::string folder = StageFolder.empty() ? AppPath + "/data/" + ステージ : StageFolder;

    // もう一度 on the one-button choice starts the stage again from here, intro included.
    for (;;) {
        StageInProgress = true;
        try {
            playStage(folder, ステージ, number, ゴールチェック);
            StageInProgress = false;
            break;
        } catch (const RestartStageSignal&) {
            notify("MidiStop");
            MidiStop();
        } catch (...) {
            StageInProgress = false;
            throw;
        }
    }

    const std::string result = AppPath + "/data/ステージエンディング.mid";
    notify("MidiPlay", result);
    MidiPlay(result);
    notify("ステージ結果", ステージ);
    ステージ結果(ステージ);
    notify("MidiStop");
    MidiStop();
}

}  // namespace hop4
