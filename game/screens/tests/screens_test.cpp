// The screens around play, run through the real Form1 on the headless platform with a fake clock:
// the intro, the result screen with its tally, play-log line and coin bookkeeping, the title and the ending.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "canvas.h"
#include "font_fixture.h"
#include "form1.h"
#include "harness.h"
#include "sjis.h"

namespace hop4 {
namespace {

namespace fs = std::filesystem;

// Keeps every page the game shows, in order.
class RecordingPlatform : public HeadlessPlatform {
public:
    void present(const Surface& page) override {
        pages.push_back(page);
        ticks.push_back(tickCount());
        HeadlessPlatform::present(page);
    }
    std::vector<Surface> pages;
    std::vector<int64_t> ticks;
};

void WriteBmp(const fs::path& path, int w, int h, SDL_Color left, SDL_Color right) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    SDL_Rect half{0, 0, w / 2, h};
    SDL_FillRect(s, &half, SDL_MapRGB(s->format, left.r, left.g, left.b));
    half.x = w / 2;
    SDL_FillRect(s, &half, SDL_MapRGB(s->format, right.r, right.g, right.b));
    ASSERT_EQ(SDL_SaveBMP(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

constexpr SDL_Color EndingGreen{0, 100, 0, 255};
constexpr SDL_Color TitleBlue{0, 0, 120, 255};
constexpr int64_t T0 = HeadlessPlatform::StartTick;
constexpr int64_t Frame = 51;  // a screen frame lasts just over 50 ms on the fake clock

bool AllOneColour(const Surface& page, Pixel565 colour, const Rect& area) {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (page.at(x, y) != colour) return false;
    return true;
}

const Rect WholePage{0, 0, 320, 240};

class Screens : public ::testing::Test {
protected:
    void SetUp() override {
        app = fs::temp_directory_path() / ("hop4_screens_test_" + std::to_string(::getpid()));
        fs::create_directories(app / "data");
        fs::copy_file(testing::ShippedFontPath(), app / "data" / "font16.bin");
        WriteBmp(app / "data" / "null.bmp", 320, 16, {40, 0, 0, 255}, {40, 0, 0, 255});
        WriteBmp(app / "data" / "syujinkou.bmp", 66, 330, {80, 0, 0, 255}, {80, 0, 0, 255});
        WriteBmp(app / "data" / "Titol.bmp", 640, 480, EndingGreen, TitleBlue);
        form = std::make_unique<Form1>(platform, app.string(), (app / "hop4.ini").string());
        platform.openDisplay();
        form->初期設定();
        platform.setDeadline(T0 + 60'000);
    }
    void TearDown() override {
        form.reset();
        fs::remove_all(app);
    }

    fs::path app;
    RecordingPlatform platform;
    std::unique_ptr<Form1> form;
};

// ---- intro ----

TEST_F(Screens, APressInAnyIntroPhaseEndsItAtOnceOnABlackPage) {
    // Pages: 1 black, then phase A (2-7), phase B (8-18), phase C (19-34). The press lands in the wait
    // of page n and the intro ends after that page with one black page.
    struct Case { int pressFrame; size_t pages; };
    for (const Case c : {Case{3, 4}, Case{9, 10}, Case{25, 26}}) {
        TearDown();
        platform.pages.clear();
        SetUp();
        // The black page and the first frame do not wait; page k's wait ends (k - 2) * 51 ms after the start.
        platform.mouseDownAt(platform.tickCount() + (c.pressFrame - 3) * Frame + 10);
        form->ステージOP("草原");
        ASSERT_EQ(platform.pages.size(), c.pages) << "press in frame " << c.pressFrame;
        EXPECT_TRUE(AllOneColour(platform.pages.back(), 0, WholePage));
        EXPECT_EQ(form->KeyHit, vb::False);
    }
}

TEST_F(Screens, WithoutAPressTheIntroCardWaits) {
    form->StageTitle = "はじめの草原";
    EXPECT_THROW(form->ステージOP("草原"), HarnessTimeout);
    ASSERT_EQ(platform.pages.size(), 1u + 6 + 11 + 16);
    const Surface& card = platform.pages.back();
    EXPECT_EQ(card.at(100, 10), ToRgb565(255, 0, 0));   // the red box at its last place
    EXPECT_EQ(card.at(310, 10), ToRgb565(255, 255, 0)); // the yellow one beside it
    EXPECT_EQ(card.at(50, 235), ToRgb565(0, 0, 100));   // the dark blue corner rising from the bottom
}

// ---- result ----

size_t ResultPages(int coins) { return 35 + 17 + 2 + 51 + 46 + static_cast<size_t>(coins + 1) + 1; }

TEST_F(Screens, ResultCountsTheCoinsIntoTheTotalAndWritesTheLog) {
    form->StageCoins = 5;
    platform.mouseDownAt(T0 + 200 * Frame);
    form->ステージ結果("草原２");
    EXPECT_EQ(platform.pages.size(), ResultPages(5));
    EXPECT_EQ(form->TotalCoins, 5);
    EXPECT_EQ(form->StageCoins, 0);

    platform.pages.clear();
    form->StageCoins = 7;
    platform.setDeadline(platform.tickCount() + 60'000);
    platform.mouseDownAt(platform.tickCount() + 200 * Frame);
    form->ステージ結果("草原");
    EXPECT_EQ(platform.pages.size(), ResultPages(7));  // the total counts from 5 up to 12: eight frames
    EXPECT_EQ(form->TotalCoins, 12);

    // One log line per stage, in this month's file beside the program.
    int lines = 0;
    for (const auto& entry : fs::directory_iterator(app)) {
        if (entry.path().extension() != ".log") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string line;
        while (std::getline(in, line)) ++lines;
    }
    EXPECT_EQ(lines, 2);
}

TEST_F(Screens, ResultShowsZeroCoinsAsOneBigDigitAtTheFourthPlace) {
    form->StageCoins = 0;
    platform.mouseDownAt(T0 + 200 * Frame);
    form->ステージ結果("草原");
    ASSERT_EQ(platform.pages.size(), ResultPages(0));
    const Surface& tally = platform.pages[platform.pages.size() - 2];
    const Pixel565 dot = ToRgb565(5, 5, 5);
    EXPECT_EQ(tally.at(285, 75), dot);   // top row of the 0
    EXPECT_NE(tally.at(295, 95), dot);   // its hollow middle
    for (int x = 160; x < 270; x += 5) EXPECT_NE(tally.at(x, 75), dot) << x;  // places 1 to 3 stay empty
}

TEST_F(Screens, ResultShowsTheLastFourDigitsOfALargeCount) {
    // The big digits stand from the first tally frame on: stop the screen a few frames into the tally.
    form->StageCoins = 12345;
    platform.setDeadline(T0 + (35 + 17 + 51 + 5) * Frame);
    EXPECT_THROW(form->ステージ結果("草原"), HarnessTimeout);
    ASSERT_GT(platform.pages.size(), 35u + 17 + 2 + 51);
    const Surface& tally = platform.pages.back();
    const Pixel565 dot = ToRgb565(5, 5, 5);
    // 2 3 4 5: place 1 shows a 2 (its left column lit only in row 4), place 4 a 5.
    EXPECT_NE(tally.at(165, 95), dot);
    EXPECT_EQ(tally.at(165, 135), dot);
    EXPECT_EQ(tally.at(285, 95), dot);
    EXPECT_NE(tally.at(305, 95), dot);
}

TEST_F(Screens, APressHeldFromPlayRunsTheResultThroughThenANewPressIsNeeded) {
    form->KeyHit = vb::True;  // pressed during the last play frame
    platform.mouseDownAt(T0 + 5);
    form->StageCoins = 3;
    // No further press: the animation runs through without pauses and then the card waits.
    platform.setDeadline(T0 + 10'000);
    EXPECT_THROW(form->ステージ結果("草原"), HarnessTimeout);
    EXPECT_EQ(platform.pages.size(), ResultPages(3) - 1);  // everything but the end page
    // No pauses after the press: the 150 frames came within a few of them, not in 7.5 seconds.
    EXPECT_LT(platform.ticks.back() - T0, 500);
}

TEST_F(Screens, TheResultEndsOnBlackWithAWhiteOutline) {
    platform.mouseDownAt(T0 + 200 * Frame);
    form->ステージ結果("草原");
    const Surface& end = platform.pages.back();
    const Pixel565 white = ToRgb565(255, 255, 255);
    EXPECT_EQ(end.at(0, 0), white);
    EXPECT_EQ(end.at(319, 239), white);
    EXPECT_EQ(end.at(160, 0), white);
    EXPECT_TRUE(AllOneColour(end, 0, Rect{1, 1, 319, 239}));
}

// ---- title and ending ----

TEST_F(Screens, APressDuringTheFallingTitleSkipsTheCard) {
    platform.mouseDownAt(T0 + 30 * Frame);
    form->タイトル画面();
    // The first flip, eleven still frames and part of the fall; no card frame after the press.
    EXPECT_GT(platform.pages.size(), 12u);
    EXPECT_LT(platform.pages.size(), 1u + 11 + 181);
    EXPECT_EQ(form->KeyHit, vb::False);
}

TEST_F(Screens, TheTitleCardWaitsForAPress) {
    EXPECT_THROW(form->タイトル画面(), HarnessTimeout);
    EXPECT_EQ(platform.pages.size(), 1u + 11 + 181 + 1);
    // The title picture fills the page where no text stands.
    EXPECT_EQ(platform.pages.back().at(5, 5), ToRgb565(TitleBlue.r, TitleBlue.g, TitleBlue.b));
}

TEST_F(Screens, TheFirstCreditLineEntersAtTheSeventhScrollFrame) {
    EXPECT_THROW(form->クリア画面(), HarnessTimeout);
    ASSERT_GT(platform.pages.size(), 7u);
    const Pixel565 green = ToRgb565(EndingGreen.r, EndingGreen.g, EndingGreen.b);
    const Rect entering{104, 198, 158, 200};  // left of the fixed lines, where the first line comes in
    EXPECT_TRUE(AllOneColour(platform.pages[5], green, Rect{104, 190, 158, 200}));  // frame 6: y = 200, hidden
    EXPECT_FALSE(AllOneColour(platform.pages[6], green, Rect{104, 198, 158, 214})); // frame 7: y = 198
    (void)entering;
}

TEST_F(Screens, TheEndingCardSaysTheClosingWordAt104) {
    EXPECT_THROW(form->クリア画面(), HarnessTimeout);
    ASSERT_EQ(platform.pages.size(), 166u + 1);
    const Surface& card = platform.pages.back();
    const Pixel565 green = ToRgb565(EndingGreen.r, EndingGreen.g, EndingGreen.b);
    EXPECT_TRUE(AllOneColour(card, green, Rect{0, 100, 104, 116}));
    EXPECT_FALSE(AllOneColour(card, green, Rect{104, 100, 216, 116}));
    EXPECT_TRUE(AllOneColour(card, green, Rect{0, 0, 320, 99}));  // the credits have scrolled away
}

}  // namespace
}  // namespace hop4
