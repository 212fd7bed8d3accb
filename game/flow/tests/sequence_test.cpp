// The stage sequence run whole on the headless harness: the order of screens, stages and music, the
// one-stage run, failures while loading, Esc from every wait, the second copy, and the waits' pacing.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <vector>

#include "game.h"
#include "game_folder.h"
#include "harness.h"
#include "sjis.h"
#include "temp_folder.h"

namespace hop4 {
namespace {

struct Recorder : SequenceObserver {
    std::vector<std::string> steps;  // "step" or "step detail"
    std::function<void(std::string_view)> onStepHook;
    void onStep(std::string_view step, std::string_view detail) override {
        steps.push_back(detail.empty() ? std::string(step) : std::string(step) + " " + std::string(detail));
        if (onStepHook) onStepHook(step);
    }
    // Only the steps whose name is one of `names`.
    std::vector<std::string> only(std::initializer_list<std::string_view> names) const {
        std::vector<std::string> out;
        for (const std::string& s : steps) {
            for (std::string_view n : names) {
                if (s.compare(0, n.size(), n) == 0 && (s.size() == n.size() || s[n.size()] == ' ')) out.push_back(s);
            }
        }
        return out;
    }
};

class Sequence : public ::testing::Test {
protected:
    TempFolder dir;
    HeadlessPlatform platform;
    Game form{platform, dir.path(), dir.path() + "/hop4.ini"};
    Recorder recorder;

    void SetUp() override {
        gamefolder::MakeProgramFolder(dir.path());
        for (std::string_view stage : StageList) {
            gamefolder::MakeStage(dir.path(), std::string(stage), maptext::Stage::GoalAtStart());
        }
        gamefolder::MakeStage(dir.path(), "草原", maptext::Stage::GoalAtStart());
        form.Observer = &recorder;
        // Someone keeps pressing a button, so every screen moves on; an hour of game time at most.
        platform.clickEvery(HeadlessPlatform::StartTick + 100, 150);
        platform.setDeadline(HeadlessPlatform::StartTick + 3'600'000);
    }

    std::vector<std::string> logLines() {
        std::vector<std::string> lines;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            if (entry.path().extension() != ".log") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), {});
            const std::string text = sjis::decode(bytes);
            for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
                lines.push_back(text.substr(at, end - at));
            }
        }
        return lines;
    }
    std::string data(const std::string& file) { return dir.path() + "/data/" + file; }
};

TEST_F(Sequence, WithoutArgumentTitleFiveStagesInOrderEnding) {
    EXPECT_EQ(RunGame(form, ""), 0);
    EXPECT_EQ(recorder.only({"タイトル画面", "ステージST", "クリア画面", "Allend"}),
              (std::vector<std::string>{"タイトル画面", "ステージST 草原２", "ステージST 草原", "ステージST 洞窟３",
                                        "ステージST 高所", "ステージST 草原３", "クリア画面", "Allend"}));
    // Music around the title and the ending; the music is closed once, at the end.
    const auto music = recorder.only({"MidiPlay", "MidiClose", "タイトル画面", "クリア画面"});
    EXPECT_EQ(music.front(), "MidiPlay " + data("オープニング.mid"));
    EXPECT_EQ(music[1], "タイトル画面");
    EXPECT_EQ(music[music.size() - 3], "MidiPlay " + data("エンディング.mid"));
    EXPECT_EQ(music[music.size() - 2], "クリア画面");
    EXPECT_EQ(music.back(), "MidiClose");

    const auto log = logLines();
    ASSERT_EQ(log.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NE(log[i].find("ステージ「" + std::string(StageList[i]) + "」"), std::string::npos) << log[i];
    }
    EXPECT_EQ(platform.caption(), "草原３");  // the window is named after the stage in play
    EXPECT_EQ(platform.displayOpens(), 1);
    EXPECT_EQ(platform.displayRestores(), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.dir() / "hop4.ini"));
}

TEST_F(Sequence, AStageNamedOnTheCommandLineIsPlayedAloneInItsFixedOrder) {
    EXPECT_EQ(RunGame(form, "草原"), 0);
    EXPECT_EQ(form.CmdLine, "草原");
    const std::string folder = data("草原");
    EXPECT_EQ(recorder.only({"ステージST", "ステージ設定", "ステージOP", "ゲームGO", "ステージ結果", "MidiPlay",
                             "MidiLoop", "MidiStop", "MidiClose", "タイトル画面", "クリア画面", "Allend"}),
              (std::vector<std::string>{"ステージST 草原", "ステージ設定 草原",
                                        "MidiPlay " + data("ステージオープニング.mid"), "ステージOP 草原", "MidiStop",
                                        "MidiLoop " + folder + "/", "ゲームGO 草原", "MidiStop",
                                        "MidiPlay " + data("ステージエンディング.mid"), "ステージ結果 草原", "MidiStop",
                                        "MidiStop", "MidiClose", "Allend"}));
    EXPECT_EQ(logLines().size(), 1u);
    EXPECT_EQ(form.StageLabel, "草原()");  // map number "" from the 99 every caller passes
}

TEST_F(Sequence, AStageFolderAnywhereIsPlayedAloneUnderItsLastName) {
    // A stage being tried: its own folder outside data/, with its pictures, map and music.
    const std::filesystem::path elsewhere = dir.dir() / "work" / "試作";
    gamefolder::MakeStage(dir.dir() / "work", "試作", maptext::Stage::GoalAtStart());
    std::filesystem::rename(dir.dir() / "work" / "data" / "試作", elsewhere);
    std::ofstream(elsewhere / "曲.mid") << "x";
    form.StageFolder = elsewhere.string();
    EXPECT_EQ(RunGame(form, "--stage " + elsewhere.string()), 0);
    EXPECT_EQ(recorder.only({"ステージST", "ステージ設定", "ステージOP", "MidiLoop", "ゲームGO", "ステージ結果",
                             "タイトル画面", "クリア画面", "Allend"}),
              (std::vector<std::string>{"ステージST 試作", "ステージ設定 試作", "ステージOP 試作",
                                        "MidiLoop " + elsewhere.string() + "/曲.mid", "ゲームGO 試作",
                                        "ステージ結果 試作", "Allend"}));
    const auto log = logLines();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("ステージ「試作」"), std::string::npos) << log[0];
    EXPECT_EQ(form.StageLabel, "試作()");
    EXPECT_EQ(platform.caption(), "試作");
}

// A try-out from the map editor: no intro that waits for a key, and no line in the player's play log.
TEST_F(Sequence, AStageTriedFromTheMapEditorStartsAtOnceAndAddsNoLineToThePlayLog) {
    const std::string log = dir.path() + "/2026-01.log";
    writeBytes(log, "an older line\r\n");
    form.StageFolder = data("草原");
    form.TestPlay = true;
    EXPECT_EQ(RunGame(form, "--stage " + data("草原") + " --test-play"), 0);
    EXPECT_EQ(recorder.only({"ステージOP", "ゲームGO", "ステージ結果"}),
              (std::vector<std::string>{"ゲームGO 草原", "ステージ結果 草原"}));
    EXPECT_EQ(logLines(), std::vector<std::string>{"an older line"});
}

TEST_F(Sequence, StageMusicIsTheFolderFirstMidiFileInAnyCase) {
    std::ofstream(dir.dir() / "data/草原/b.MID") << "x";
    std::ofstream(dir.dir() / "data/草原/a.Mid") << "x";
    std::ofstream(dir.dir() / "data/草原/c.midi") << "x";
    EXPECT_EQ(RunGame(form, "草原"), 0);
    EXPECT_EQ(recorder.only({"MidiLoop"}), std::vector<std::string>{"MidiLoop " + data("草原") + "/a.Mid"});
}

TEST_F(Sequence, AStageThatCannotBeLoadedEndsTheGameNamingItAfterTheSettingsAreWritten) {
    EXPECT_EQ(RunGame(form, "無い ステージ"), 1);
    ASSERT_EQ(platform.fatalErrors().size(), 1u);
    EXPECT_NE(platform.fatalErrors()[0].find(data("無い ステージ")), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir.dir() / "hop4.ini"));
    EXPECT_EQ(platform.displayRestores(), 1);
    EXPECT_FALSE(platform.displayOpen());
    EXPECT_EQ(recorder.only({"ステージOP", "ゲームGO"}).size(), 0u);  // no partial stage
    EXPECT_TRUE(logLines().empty());
}

// Esc pressed as a step begins ends the program inside that step's first wait; nothing after it runs.
// The steps by number (the test names stay ASCII).
const char* const EscSteps[] = {"タイトル画面", "ステージOP", "ゲームGO", "ステージ結果", "クリア画面"};
class EscFromAWait : public Sequence, public ::testing::WithParamInterface<int> {};

std::string ScreenName(const ::testing::TestParamInfo<int>& info) {
    static const char* const names[] = {"Title", "Intro", "Play", "Result", "Ending"};
    return names[info.param];
}

TEST_P(EscFromAWait, EndsAtOnceWithTheDisplayGivenBack) {
    const std::string target = EscSteps[GetParam()];
    recorder.onStepHook = [&](std::string_view step) {
        if (step == target) platform.keyDownAt(platform.tickCount(), vk::Escape);
    };
    EXPECT_EQ(RunGame(form, ""), 0);
    const auto steps =
        recorder.only({"ステージST", "ステージ設定", "ステージOP", "ゲームGO", "ステージ結果", "MidiPlay", "MidiLoop",
                       "MidiStop", "MidiClose", "タイトル画面", "クリア画面", "Allend"});
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps.back(), "Allend");
    EXPECT_EQ(steps[steps.size() - 2].rfind(target, 0), 0u) << steps[steps.size() - 2];
    EXPECT_EQ(platform.displayRestores(), 1);
    EXPECT_FALSE(platform.displayOpen());
    // A stage left before its result writes no log line; the result screen writes its line first.
    EXPECT_EQ(logLines().size(), target == "ステージ結果" ? 1u : target == "クリア画面" ? 5u : 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, EscFromAWait, ::testing::Range(0, 5), ScreenName);

TEST_F(Sequence, ClosingTheWindowEndsTheGameLikeEsc) {
    recorder.onStepHook = [&](std::string_view step) {
        if (step == "ステージOP") platform.closeAt(platform.tickCount() + 20);
    };
    EXPECT_EQ(RunGame(form, "草原"), 0);
    EXPECT_EQ(recorder.steps.back(), "Allend");
    EXPECT_EQ(recorder.only({"ゲームGO"}).size(), 0u);
}

TEST_F(Sequence, ASecondCopyEndsSilentlyWithoutTouchingTheSettings) {
    const std::string lock = dir.path() + "/hop4.lock";
    HeadlessPlatform first;
    first.setInstanceLockPath(lock);
    ASSERT_TRUE(first.claimSingleInstance());

    platform.setInstanceLockPath(lock);
    EXPECT_EQ(RunGame(form, ""), 0);
    EXPECT_TRUE(recorder.steps.empty());
    EXPECT_EQ(platform.displayOpens(), 0);
    EXPECT_EQ(platform.caption(), "");
    EXPECT_FALSE(std::filesystem::exists(dir.dir() / "hop4.ini"));
    EXPECT_TRUE(platform.fatalErrors().empty());
    EXPECT_EQ(platform.anotherCopyTold(), 1) << "the second start is said";
}

class Waits : public ::testing::Test {
protected:
    TempFolder dir;
    HeadlessPlatform platform;
    Game form{platform, dir.path(), dir.path() + "/hop4.ini"};
};

TEST_F(Waits, WaitFrameHoldsFiftyMillisecondsAndNotesPresses) {
    int64_t last = 0;
    const int64_t start = platform.tickCount();
    form.WaitFrame(last);  // the first frame of a screen does not wait
    EXPECT_EQ(platform.tickCount(), start);
    EXPECT_EQ(last, start);

    platform.mouseDownAt(start + 10);
    form.WaitFrame(last);
    EXPECT_EQ(platform.tickCount(), start + 51);  // more than 50 ms by the tick count
    EXPECT_EQ(form.KeyHit, vb::True);             // the click ran inside the wait

    // The result screen's variant stops waiting at the press.
    form.KeyHit = vb::False;
    platform.keyDownAt(start + 51 + 20, 65);
    form.WaitFrameOrKey(last);
    EXPECT_EQ(platform.tickCount(), start + 51 + 20);
    EXPECT_EQ(form.KeyHit, vb::True);

    // A joystick button going down counts at the next step; holding it does not count again.
    form.KeyHit = vb::False;
    platform.joystick().buttonsAt(platform.tickCount(), 0b0010);
    form.WaitFrame(last);
    EXPECT_EQ(form.KeyHit, vb::True);
    form.KeyHit = vb::False;
    form.WaitFrame(last);
    EXPECT_EQ(form.KeyHit, vb::False);
}

TEST_F(Waits, EscInsideAWaitRunsNothingAfterIt) {
    platform.openDisplay();
    platform.keyDownAt(platform.tickCount() + 5, vk::Escape);
    int64_t last = platform.tickCount();
    bool after = false;
    EXPECT_THROW(
        {
            form.WaitFrame(last);
            after = true;
        },
        AllendSignal);
    EXPECT_FALSE(after);
    EXPECT_EQ(platform.tickCount(), last + 5);
    EXPECT_FALSE(platform.displayOpen());
}

}  // namespace
}  // namespace hop4
