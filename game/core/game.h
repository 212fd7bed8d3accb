// Game: the game's one window and all of its state. Everything the game does is a procedure of
// Game, working on these members; the window system only reaches it through InputSink.
//
// Who implements what (each folder under game/ is its own library; a procedure calls only procedures of its
// own folder or of the folders below it: core, then draw and sound, screens, play, flow):
//   flow/startup.cpp           Game construction, Form_Load (start-up), RunGame
//   flow/sequence.cpp          ゲーム, ゲーム1ST, ステージST
//   core/events_and_end.cpp    Allend, DoEvents
//   core/game_settings.cpp     パラメータ読込
//   play/stage.cpp             ステージ設定 (map files into TerrainMap / BackMap / FrontMap)
//   play/frame_loop.cpp        ゲームGO (frame loop and timing)
//   play/motion_frame.cpp      ゲーム処理 (its steps in hero_motion, objects, tiles, hero_camera)
//   play/play_input.cpp        Form_KeyDown, Form_MouseDown
//   draw/game_display.cpp     初期設定, SheetLoad, TextPr, TextPr1, スタッフロール文字, PageFlip, DisplayParts
//   play/render.cpp            ゲーム表示 (with the effects and インフォ情報表示t)
//   sound/game_sound.cpp      サウンド初期設定, WsPlay, MidiInit, MidiPlay, MidiLoop, MidiStop, MidiClose,
//                              SoundParts
//   screens/screen_title.cpp   タイトル画面, クリア画面
//   screens/screen_intro.cpp   ステージOP
//   screens/screen_result.cpp  ステージ結果, プレイ履歴記憶
//   play/switch_input.cpp      the InputSink handlers (holds, リピート無視)
//   core/joystick_press.cpp    ReadJoystickPress
//   screens/screen_choice.cpp  選択画面 (the one-button choice: 続ける / もう一度 / やめる), OpenChoiceWhenDue
//   screens/screen_wait.cpp    WaitFrame, WaitFrameOrKey
//   core/attempt_ending.cpp    BeginAttempt, EndAttempt (the caregiver's record)
//
// Rules every part keeps:
//   - Pictures, sounds and drawing do nothing until 初期設定 / サウンド初期設定 have made them
//     (Display / Sound are null). hop4-trace and the logic tests run ゲーム処理 without either.
//   - Window events are handled only inside DoEvents / DoEventsWait (the waits, the start of
//     ゲーム処理). A handler may call Allend, which throws AllendSignal: no code may rely on running
//     to its end, and nothing may catch AllendSignal except RunGame, hop4-trace and tests.
//   - A failure that ends the program (missing or bad file, bad setting) throws GameError with a
//     message that names the file or the setting.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "attempt_record.h"
#include "game_error.h"
#include "held_buttons.h"
#include "hero_state.h"
#include "joystick.h"
#include "launch_options.h"
#include "map_layer.h"
#include "platform.h"
#include "settings_file.h"
#include "surface.h"
#include "vbtext.h"

namespace hop4 {

// The display's own state beyond the pages and sheets (colours, font, effect state...). Defined and
// deleted by the display code; null until 初期設定.
struct DisplayParts;
struct DisplayPartsDeleter {
    void operator()(DisplayParts* parts) const;
};
// The sound device, the six effect buffers and the music output. Defined and deleted by the sound
// code; null until サウンド初期設定.
struct SoundParts;
struct SoundPartsDeleter {
    void operator()(SoundParts* parts) const;
};

// The picture sheets a bitmap file can be made into.
enum class SheetName { TitleSheet, TileSheet, FrontSheet, HeroSheet, StatusStrip };

// Watches the sequence from outside (tests, the harness, debugging). Never changes what happens.
class SequenceObserver {
public:
    virtual ~SequenceObserver() = default;
    // A step of the stage sequence is about to run: "タイトル画面", "ステージST", "ステージ設定",
    // "ステージOP", "ゲームGO", "ステージ結果", "クリア画面", "MidiPlay", "MidiLoop", "MidiStop",
    // "MidiClose", "Allend"...; `detail` is the stage name or the file, "" when there is none.
    virtual void onStep(std::string_view step, std::string_view detail) {
        (void)step;
        (void)detail;
    }
    // A play frame begins; startTick is the tick count its length is measured from.
    virtual void onFrameStart(int64_t startTick) { (void)startTick; }
    // A play frame has been computed and drawn (after ゲーム表示, before its wait).
    virtual void onFrame() {}
};

// The stage list of the full sequence, in playing order.
inline constexpr std::string_view StageList[5] = {"草原２", "草原", "洞窟３", "高所", "草原３"};

class Game;
// Runs the start-up to its end and turns the way it ended into an exit status: 0 after Allend (the
// normal end, Esc) or for a second copy; 1 after a failure, with the display given back and the
// message shown through the platform.
int RunGame(Game& form, const std::string& commandLine);

// もう一度 on the one-button choice: the stage starts again from its start. Thrown by the choice while a
// stage is in progress and caught only by ステージST.
struct RestartStageSignal {};

// The items of the one-button choice, in the order the highlight visits them.
enum class LeaveChoice { Continue, Again, Quit };

class Game : public InputSink {
public:
    // appPath: the folder of the game's read-only files (data under appPath + "/data"); iniFile: the
    // settings file. The play log goes beside the program until LogFolder is set.
    Game(Platform& platform, std::string appPath, std::string iniFile);
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Platform& platform;
    std::string AppPath;                   // folder of the program's data folder, no trailing "/"
    std::string LogFolder;                 // where the monthly play log goes (made when missing)
    SequenceObserver* Observer = nullptr;  // optional

    // ---- start-up and sequence (startup.cpp, sequence.cpp) ----
    std::string CmdLine;  // the command-line arguments joined by single blanks
    // hop4 --stage DIR: the one stage is played from this folder (any path) rather than from data/, and goes
    // by the folder's last component. "" = stages are folders under data/.
    std::string StageFolder;
    // --start COL,ROW: ステージ設定 starts the hero at rest in this terrain cell instead of the map's start.
    std::optional<StartCell> StartAt;
    // --replay F1,F2,...: in play the button is pressed before exactly these frames (1 = the first frame of
    // ゲーム処理 after ステージ設定) and no other press counts; Esc still ends the game.
    std::optional<std::vector<int32_t>> Replay;
    // --test-play: the stage is tried from the map editor; its result adds no line to the play log.
    bool TestPlay = false;
    // The whole run: single-instance test, caption, CmdLine, settings, display, ゲーム or ゲーム1ST,
    // Allend. Ends by throwing AllendSignal (normal end, Esc) or GameError.
    void Form_Load(const std::string& commandLine);
    void ゲーム();
    void ゲーム1ST();
    void ステージST(const std::string& ステージ, int32_t& ゴールチェック);
    [[noreturn]] void Allend();
    // The pacing step of the screens around play: joystick, then wait out the rest of a 50 ms frame
    // since lastFrameTime (0 at the start of each screen: the first frame does not wait).
    void WaitFrame(int64_t& lastFrameTime);
    // The result screen's variant: the wait also ends as soon as KeyHit is set.
    void WaitFrameOrKey(int64_t& lastFrameTime);
    // The millisecond tick count.
    int64_t GetTickCount() { return platform.tickCount(); }
    // The same clock in microseconds.
    int64_t GetTickCountMicros() { return platform.tickCountMicros(); }
    // Lets the window handle its pending events (the key and mouse handlers run in here).
    void DoEvents();
    // The same, waiting up to timeoutMs (at most a second per call) for an event when none is pending.
    void DoEventsWait(int64_t timeoutMs);

    // ---- settings (game_settings.cpp) ----
    C_loINI3 DTini;
    int32_t MoveSpeed = 8;            // 移動速度
    int32_t JumpPower = 18;           // ジャンプ力
    int32_t FramePeriod = 50;         // 動作レート, ms; key R sets 0 in memory
    int32_t MidiPort = -1;            // MIDI再生ポート
    vb::Flag InfoShow = vb::False;    // 情報表示
    vb::Flag SpecialKeys = vb::True;  // 特殊キー処理
    // For players with one switch (all off by default):
    vb::Flag IgnoreRepeats = vb::False;  // リピート無視: a held button is one press
    int32_t HoldMenuMs = 0;              // 長押しメニュー: a hold this long opens the choice (0 = never)
    int32_t IdleMenuSeconds = 0;         // 放置メニュー: this long without a press in play opens it (0 = never)
    int32_t MenuScanMs = 2000;           // メニュー送り: the choice's highlight moves on after this long
    int32_t MusicVolume = 100;           // 音楽音量, percent: 0 switches the music off
    int32_t EffectsVolume = 100;         // 効果音量, percent: 0 switches the sound effects off
    void パラメータ読込();

    // ---- stage model (play/stage.cpp) ----
    MapLayer TerrainMap, BackMap, FrontMap;
    int32_t TerrainRows = 0, BackRows = 0, FrontRows = 0;
    std::string StageTitle, StageSubtitle, MapEffect, StageLabel;
    // Loads a stage: hero start values, pictures (when the display exists), the map file
    // フォルダ + "/map" + ステージナンバー + ".txt". Throws GameError naming the file when it cannot.
    void ステージ設定(const std::string& フォルダ, const std::string& ステージ名, const std::string& ステージナンバー);

    // ---- hero state (ゲーム処理) ----
    int32_t HeroX = 240, HeroY = 176;
    int32_t HeroPrevX = 240, HeroPrevY = 176;
    double HeroVX = 0, HeroVY = 0;
    int32_t HeroDir = 1;
    MotionState Motion = MotionState::Walk;
    PowerUpState PowerUp = PowerUpState::Normal;
    vb::Flag KeyHit = vb::False;
    double MotionTick = 0;
    int32_t WalkFrame = 0;
    int32_t ScreenX = 240, ScreenY = 144;
    int32_t ScrollCol = 1, ScrollRow = 1, ScrollOffX = 0, ScrollOffY = 0;
    int32_t StageCoins = 0;
    int32_t TotalCoins = 0;
    double AnimPhase = 0;     // foreground animation phase: ゲーム処理 advances it, ゲーム表示 reads it
    JoystickReader joystick;  // joystick 0; JoyRead() leaves its edges in joystick.JoyState
    // One frame of play. ゲームフラグ becomes "ゴール" and ゴールチェック the goal digit at a goal.
    void ゲーム処理(std::string& ゲームフラグ, int32_t& ゴールチェック);
    int32_t PlayFrame = 0;   // frames of ゲーム処理 since ステージ設定
    bool Replaying = false;  // ゲームGO is playing Replay: the handlers take no press but Esc
    // Window events (key code: Windows virtual-key code). Implemented with ゲーム処理.
    void Form_KeyDown(int16_t KeyCode, int16_t Shift);
    void Form_MouseDown(int16_t Button, int16_t Shift, float X, float Y);

    // ---- the one switch: holds, and the choice that lets a player leave (core/switch_input.cpp,
    //      screens/screen_choice.cpp) ----
    HeldButtons Held;
    bool ChoiceOpen = false;  // the choice is on screen: every key but Esc is a press and nothing else
    bool StageInProgress = false;  // ステージST is between ステージ設定 and the end of play: もう一度 is offered
    int64_t IdleSince = 0;         // the idle time of play is counted from here (or the last button change)
    // Joystick 0 read once: a button going down is a press (KeyHit), and its state goes into Held.
    void ReadJoystickPress();
    // Opens the choice when the button has been held HoldMenuMs or, in play, nothing was pressed for
    // IdleMenuSeconds. Off while a route is replayed.
    void OpenChoiceWhenDue(bool inPlay);
    // The one-button choice over the current picture: 続ける returns, もう一度 (only while StageInProgress)
    // throws RestartStageSignal, やめる ends the program as Esc does.
    void 選択画面();
    bool ChoiceFromIdle = false;  // the choice on screen was opened by idle time, not by a hold

    // ---- the caregiver's record: one line per attempt at a stage (screens/screen_record.cpp) ----
    AttemptRecord Attempt;
    // An attempt begins with play; it ends at the goal, on the choice (やめる, もう一度, idle) or on Esc, and
    // its line goes to the record file unless the run is a replay or a test play.
    void BeginAttempt(const std::string& ステージ);
    void EndAttempt(const std::string& ending);
    // The settings in force, as the record writes them: "移動速度=8 ジャンプ力=18 ...".
    std::string SettingsInForce() const;

    // ---- frame loop (play/frame_loop.cpp) ----
    int32_t FrameRate = 0;   // frames in the last sample of just over a second
    int32_t SpareLoops = 0;  // 余力: microseconds the last frame waited after its update and drawing
    void ゲームGO(int32_t& ゴールチェック);

    // ---- display (display code) ----
    Surface Primary;     // the page on screen
    Surface BackBuffer;  // the page drawn into; PageFlip swaps the two and presents
    Surface TitleSheet, TileSheet, FrontSheet, HeroSheet, StatusStrip;
    std::unique_ptr<DisplayParts, DisplayPartsDeleter> Display;  // null until 初期設定
    void 初期設定();
    void ゲーム表示();
    // Makes a sheet from a bitmap file (does nothing while Display is null); GameError naming the file.
    void SheetLoad(SheetName sheet, const std::string& path);
    void TextPr(int32_t X, int32_t Y, const std::string& S);
    void TextPr1(int32_t X, int32_t Y, const std::string& S);
    void スタッフロール文字(int32_t 行, const std::string& 文字);
    void PageFlip();

    // ---- sound and music (sound code) ----
    std::unique_ptr<SoundParts, SoundPartsDeleter> Sound;  // null until サウンド初期設定
    int32_t MidiPortNo = -1;  // the music output's port; copied from MidiPort before MidiInit
    void サウンド初期設定();
    void WsPlay(int32_t NextBuff);  // does nothing while Sound is null
    void MidiInit();
    void MidiPlay(const std::string& path);
    void MidiLoop(const std::string& path);
    void MidiStop();
    void MidiClose();

    // ---- screens and play log (screens code) ----
    void タイトル画面();
    void クリア画面();
    void ステージOP(const std::string& ステージ名);
    void ステージ結果(const std::string& ステージ名);
    void プレイ履歴記憶(const std::string& ステージ名, int32_t ステージコイン);

    // InputSink: the window's events reach the handlers here.
    void onKeyDown(int16_t keyCode, int16_t shift) override;
    void onKeyRepeat(int16_t keyCode, int16_t shift) override;
    void onKeyUp(int16_t keyCode) override;
    void onMouseDown(int16_t button, int16_t shift, float x, float y) override;
    void onMouseUp(int16_t button) override;
    void onCloseRequest() override { Allend(); }

private:
    // ステージST's part that もう一度 repeats: the map, the intro, the music and play.
    void playStage(const std::string& folder, const std::string& ステージ, const std::string& number,
                   int32_t& ゴールチェック);
    void notify(std::string_view step, std::string_view detail = {});
};

}  // namespace hop4
