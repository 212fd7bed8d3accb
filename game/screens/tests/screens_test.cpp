// The screens around play, run through the real Game on the headless platform with a fake clock:
// the intro, the result screen with its tally, play-log line and coin bookkeeping, the title and the ending.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "canvas.h"
#include "game.h"
#include "game_folder.h"
#include "harness.h"
#include "temp_folder.h"

namespace hop4 {
namespace {

constexpr int64_t T0 = HeadlessPlatform::StartTick;
constexpr int64_t Frame = 51;  // a screen frame lasts just over 50 ms on the fake clock

// The pages each screen shows, one per frame of each of its phases.
namespace intro {
constexpr size_t Black = 1;                                // the page the intro starts on
constexpr size_t PhaseA = 6;                               // boxes grow in steps of 2 up to 10
constexpr size_t PhaseB = 11;                              // ... then in steps of 1 up to 10
constexpr size_t PhaseC = 16;                              // the texts slide in, 0 to 15
constexpr size_t Card = Black + PhaseA + PhaseB + PhaseC;  // the card is the last page of phase C
}  // namespace intro

namespace result {
constexpr size_t Wipe = 35;     // -10 to 330 in steps of 10
constexpr size_t Squares = 17;  // 0 to 32 in steps of 2
constexpr size_t WhiteFlips = 2;
constexpr size_t Gradient = 51;  // 100 down to 0 in steps of 2
constexpr size_t Banner = 46;    // the banner's letters, 0 to 45
constexpr size_t BeforeTally = Wipe + Squares + WhiteFlips + Gradient;
// The whole screen: the tally counts the total up one coin a frame, from the old total to the new one.
constexpr size_t Pages(int coins) { return BeforeTally + Banner + static_cast<size_t>(coins + 1) + 1; }
}  // namespace result

namespace title {
constexpr size_t FirstFlip = 1;
constexpr size_t Still = 11;  // 0 to 10
constexpr size_t Fall = 181;  // 0 to 180
constexpr size_t Card = 1;
}  // namespace title

namespace ending {
constexpr size_t Scroll = 166;  // 210 down to -120 in steps of 2
constexpr size_t Card = 1;
}  // namespace ending

Pixel565 Colour(gamefolder::Rgb c) { return ToRgb565(c.r, c.g, c.b); }

bool AllOneColour(const Surface& page, Pixel565 colour, const Rect& area) {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (page.at(x, y) != colour) return false;
    return true;
}

const Rect WholePage{0, 0, 320, 240};

// One run of the screens: a program folder, the headless platform keeping every page it is shown, and a
// Game whose display is made. The fake clock stops a minute after the start.
struct ScreenRun {
    ScreenRun() {
        gamefolder::MakeProgramFolder(app.path());
        platform.keepPageHistory(true);
        platform.openDisplay();
        form.初期設定();
        platform.setDeadline(T0 + 60'000);
    }
    size_t pageCount() const { return platform.pageHistory().size(); }
    const Surface& page(size_t index) const { return platform.pageHistory().at(index).page; }
    const Surface& lastPage() const { return platform.pageHistory().back().page; }

    TempFolder app;
    HeadlessPlatform platform;
    Game form{platform, app.path(), app.file("hop4.ini")};
};

// ---- intro ----

TEST(Screens, APressInAnyIntroPhaseEndsItAtOnceOnABlackPage) {
    // The press lands in the wait after page n (1-based) and the intro ends after that page with one black
    // page. The black page and the first frame do not wait; page n's wait ends (n - 2) frames after the start.
    for (const size_t n :
         {intro::Black + 2, intro::Black + intro::PhaseA + 2, intro::Black + intro::PhaseA + intro::PhaseB + 7}) {
        ScreenRun run;
        run.platform.mouseDownAt(run.platform.tickCount() + (static_cast<int64_t>(n) - 3) * Frame + 10);
        run.form.ステージOP("草原");
        ASSERT_EQ(run.pageCount(), n + 1) << "press after page " << n;
        EXPECT_TRUE(AllOneColour(run.lastPage(), 0, WholePage));
        EXPECT_EQ(run.form.KeyHit, vb::False);
    }
}

TEST(Screens, WithoutAPressTheIntroCardWaits) {
    ScreenRun run;
    run.form.StageTitle = "はじめの草原";
    EXPECT_THROW(run.form.ステージOP("草原"), HarnessTimeout);
    ASSERT_EQ(run.pageCount(), intro::Card);
    const Surface& card = run.lastPage();
    EXPECT_EQ(card.at(100, 10), ToRgb565(255, 0, 0));    // the red box at its last place
    EXPECT_EQ(card.at(310, 10), ToRgb565(255, 255, 0));  // the yellow one beside it
    EXPECT_EQ(card.at(50, 235), ToRgb565(0, 0, 100));    // the dark blue corner rising from the bottom
}

// ---- result ----

TEST(Screens, ResultCountsTheCoinsIntoTheTotalAndWritesTheLog) {
    ScreenRun run;
    run.form.StageCoins = 5;
    run.platform.mouseDownAt(T0 + 200 * Frame);
    run.form.ステージ結果("草原２");
    EXPECT_EQ(run.pageCount(), result::Pages(5));
    EXPECT_EQ(run.form.TotalCoins, 5);
    EXPECT_EQ(run.form.StageCoins, 0);

    run.platform.clearPageHistory();
    run.form.StageCoins = 7;
    run.platform.setDeadline(run.platform.tickCount() + 60'000);
    run.platform.mouseDownAt(run.platform.tickCount() + 200 * Frame);
    run.form.ステージ結果("草原");
    EXPECT_EQ(run.pageCount(), result::Pages(7));  // the total counts from 5 up to 12
    EXPECT_EQ(run.form.TotalCoins, 12);

    // One log line per stage, in this month's file beside the program.
    int lines = 0;
    for (const auto& entry : std::filesystem::directory_iterator(run.app.path())) {
        if (entry.path().extension() != ".log") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string line;
        while (std::getline(in, line)) ++lines;
    }
    EXPECT_EQ(lines, 2);
}

TEST(Screens, ALogLineThatCannotBeWrittenLeavesTheResultAsItIsAndIsNamedOnStderr) {
    ScreenRun run;
    writeBytes(run.app.file("not-a-folder"), "x");  // no account, root included, can make a folder in a file
    run.form.LogFolder = run.app.file("not-a-folder/hop4");
    run.form.StageCoins = 3;
    run.platform.mouseDownAt(T0 + 200 * Frame);
    testing::internal::CaptureStderr();
    run.form.ステージ結果("草原");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(run.pageCount(), result::Pages(3));
    EXPECT_EQ(run.form.TotalCoins, 3);
    EXPECT_NE(err.find("hop4: プレイログに書けません: "), std::string::npos) << err;
    EXPECT_NE(err.find(run.app.file("not-a-folder")), std::string::npos) << err;
}

TEST(Screens, ResultShowsZeroCoinsAsOneBigDigitAtTheFourthPlace) {
    ScreenRun run;
    run.form.StageCoins = 0;
    run.platform.mouseDownAt(T0 + 200 * Frame);
    run.form.ステージ結果("草原");
    ASSERT_EQ(run.pageCount(), result::Pages(0));
    const Surface& tally = run.page(run.pageCount() - 2);
    const Pixel565 dot = ToRgb565(5, 5, 5);
    EXPECT_EQ(tally.at(285, 75), dot);                                        // top row of the 0
    EXPECT_NE(tally.at(295, 95), dot);                                        // its hollow middle
    for (int x = 160; x < 270; x += 5) EXPECT_NE(tally.at(x, 75), dot) << x;  // places 1 to 3 stay empty
}

TEST(Screens, ResultShowsTheLastFourDigitsOfALargeCount) {
    // The big digits stand from the first banner frame on: stop the screen a few frames into the banner.
    ScreenRun run;
    run.form.StageCoins = 12345;
    run.platform.setDeadline(T0 + static_cast<int64_t>(result::BeforeTally + 5) * Frame);
    EXPECT_THROW(run.form.ステージ結果("草原"), HarnessTimeout);
    ASSERT_GT(run.pageCount(), result::BeforeTally);
    const Surface& tally = run.lastPage();
    const Pixel565 dot = ToRgb565(5, 5, 5);
    // 2 3 4 5: place 1 shows a 2 (its left column lit only in row 4), place 4 a 5.
    EXPECT_NE(tally.at(165, 95), dot);
    EXPECT_EQ(tally.at(165, 135), dot);
    EXPECT_EQ(tally.at(285, 95), dot);
    EXPECT_NE(tally.at(305, 95), dot);
}

TEST(Screens, APressHeldFromPlayRunsTheResultThroughThenANewPressIsNeeded) {
    ScreenRun run;
    run.form.KeyHit = vb::True;  // pressed during the last play frame
    run.platform.mouseDownAt(T0 + 5);
    run.form.StageCoins = 3;
    // No further press: the animation runs through without pauses and then the card waits.
    run.platform.setDeadline(T0 + 10'000);
    EXPECT_THROW(run.form.ステージ結果("草原"), HarnessTimeout);
    EXPECT_EQ(run.pageCount(), result::Pages(3) - 1);  // everything but the end page
    // No pauses after the press: the 150 frames came within a few of them, not in 7.5 seconds.
    EXPECT_LT(run.platform.pageHistory().back().tick - T0, 500);
}

TEST(Screens, TheResultEndsOnBlackWithAWhiteOutline) {
    ScreenRun run;
    run.platform.mouseDownAt(T0 + 200 * Frame);
    run.form.ステージ結果("草原");
    const Surface& end = run.lastPage();
    const Pixel565 white = ToRgb565(255, 255, 255);
    EXPECT_EQ(end.at(0, 0), white);
    EXPECT_EQ(end.at(319, 239), white);
    EXPECT_EQ(end.at(160, 0), white);
    EXPECT_TRUE(AllOneColour(end, 0, Rect{1, 1, 319, 239}));
}

// ---- title and ending ----

TEST(Screens, APressDuringTheFallingTitleSkipsTheCard) {
    ScreenRun run;
    run.platform.mouseDownAt(T0 + 30 * Frame);
    run.form.タイトル画面();
    // The first flip, the still frames and part of the fall; no card frame after the press.
    EXPECT_GT(run.pageCount(), title::FirstFlip + title::Still);
    EXPECT_LT(run.pageCount(), title::FirstFlip + title::Still + title::Fall);
    EXPECT_EQ(run.form.KeyHit, vb::False);
}

TEST(Screens, TheTitleCardWaitsForAPress) {
    ScreenRun run;
    EXPECT_THROW(run.form.タイトル画面(), HarnessTimeout);
    EXPECT_EQ(run.pageCount(), title::FirstFlip + title::Still + title::Fall + title::Card);
    // The title picture (the right half of the title sheet) fills the page where no text stands.
    EXPECT_EQ(run.lastPage().at(5, 5), Colour(gamefolder::TitleRight));
}

TEST(Screens, TheFirstCreditLineEntersAtTheSeventhScrollFrame) {
    ScreenRun run;
    EXPECT_THROW(run.form.クリア画面(), HarnessTimeout);
    ASSERT_GT(run.pageCount(), 7u);
    // The ending's background is the left half of the title sheet; the first line comes in left of the
    // fixed lines.
    const Pixel565 background = Colour(gamefolder::TitleLeft);
    EXPECT_TRUE(AllOneColour(run.page(5), background, Rect{104, 190, 158, 200}));   // frame 6: y = 200, hidden
    EXPECT_FALSE(AllOneColour(run.page(6), background, Rect{104, 198, 158, 214}));  // frame 7: y = 198
}

TEST(Screens, TheEndingCardSaysTheClosingWordAt104) {
    ScreenRun run;
    EXPECT_THROW(run.form.クリア画面(), HarnessTimeout);
    ASSERT_EQ(run.pageCount(), ending::Scroll + ending::Card);
    const Surface& card = run.lastPage();
    const Pixel565 background = Colour(gamefolder::TitleLeft);
    EXPECT_TRUE(AllOneColour(card, background, Rect{0, 100, 104, 116}));
    EXPECT_FALSE(AllOneColour(card, background, Rect{104, 100, 216, 116}));
    EXPECT_TRUE(AllOneColour(card, background, Rect{0, 0, 320, 99}));  // the credits have scrolled away
}

}  // namespace
}  // namespace hop4
