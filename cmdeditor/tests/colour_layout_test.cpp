// First words, keywords, the colour of each kind of line, and where the window's parts go.
#include <gtest/gtest.h>

#include "command_lines_window_layout.h"
#include "line_colour.h"

namespace {

TEST(CmdpadFirstWordTest, TextBeforeTheFirstBlankUnlessTheLineStartsWithOne) {
    struct Case {
        const char* line;
        const char* word;
    } cases[] = {
        {"beep", "beep"},     {"key a", "key"},   {"exerunwait hop4 x", "exerunwait"},
        {" beep", " beep"},   {"", ""},           {"a  b", "a"},
        {"rem\tx", "rem\tx"}, {"草原 x", "草原"}, {"x ", "x"},
    };
    for (const Case& c : cases) EXPECT_EQ(FirstWord(c.line), c.word) << c.line;
}

// The launcher's words, and no others: "run" and "test" once were blue though a block ends at them.
TEST(CmdpadIsKeywordTest, ExactlyTheLaunchersCommandWordsInAnyCase) {
    for (const char* word :
         {"exerun", "exerunwait", "key",         "keyasc", "key_ch_shift", "key_ch_alt", "key_ch_ctrl",
          "beep",   "filerun",    "filerunwait", "kelrun", "kelrunwait",   "setfile",    "open",
          "neopen", "reopen",     "return",      "BEEP",   "Return",       "ExeRunWait"})
        EXPECT_TRUE(IsKeyword(word)) << word;
    for (const char* word : {"rem", "run", "test", "Rem", "RUN", "exe", "remx", "stop", "end", "code_end", "", " key",
                             "*game", "ｂｅｅｐ"})
        EXPECT_FALSE(IsKeyword(word)) << word;
}

TEST(CmdpadColourLineTest, FirstMatchingRuleDecides) {
    using namespace line_colour;
    struct Case {
        const char* line;
        std::vector<ColouredPiece> pieces;
        Rgb lineBreak;
    };
    auto eq = [](const ColouredPiece& a, const ColouredPiece& b) { return a.text == b.text && a.colour == b.colour; };
    const Case cases[] = {
        {"rem", {{"rem", Comment}}, Comment},
        {"rem ゲームを起動する", {{"rem ゲームを起動する", Comment}}, Comment},
        {"remx foo", {{"remx foo", Black}}, Black},
        {"beep", {{"beep", Keyword}}, Black},
        {"beep 3 long", {{"beep", Keyword}, {" 3 long", Black}}, Black},
        // The launcher reads the line in lower case and beeps.
        {"Beep 3", {{"Beep", Keyword}, {" 3", Black}}, Black},
        {"*game", {{"*game", Label}}, Label},
        {"* game", {{"* game", Label}}, Label},
        {" *game", {{" *game", Black}}, Black},
        {" beep", {{" beep", Black}}, Black},
        {"", {{"", Black}}, Black},
        {"stop", {{"stop", Black}}, Black},
        // Words at which the launcher ends a block without doing anything are not shown as commands.
        {"run hop4", {{"run hop4", Black}}, Black},
        {"test", {{"test", Black}}, Black},
        {"code_end", {{"code_end", Black}}, Black},
        // Commands that end the block after their work are commands all the same.
        {"return", {{"return", Keyword}}, Black},
        {"open menu2.ini", {{"open", Keyword}, {" menu2.ini", Black}}, Black},
        {"key_ch_alt", {{"key_ch_alt", Keyword}}, Black},
    };
    for (const Case& c : cases) {
        ColouredLine got = ColourLine(c.line);
        ASSERT_EQ(got.pieces.size(), c.pieces.size()) << c.line;
        for (size_t i = 0; i < got.pieces.size(); ++i)
            EXPECT_TRUE(eq(got.pieces[i], c.pieces[i])) << c.line << " #" << i;
        EXPECT_EQ(got.lineBreak, c.lineBreak) << c.line;
    }
}

TEST(CmdpadWindowLayoutTest, ButtonsShareTheTopInThirdsAndTheBoxFillsTheRest) {
    auto layout = layoutCommandLinesWindow(4680, 3270, 4560, 2775);
    ASSERT_TRUE(layout);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(layout->buttons[i].left, 1520.0 * i);
        EXPECT_DOUBLE_EQ(layout->buttons[i].width, 1520.0);
        EXPECT_DOUBLE_EQ(layout->buttons[i].top, 0);
        EXPECT_DOUBLE_EQ(layout->buttons[i].height, 500);
    }
    EXPECT_DOUBLE_EQ(layout->box.left, 0);
    EXPECT_DOUBLE_EQ(layout->box.top, 510);
    EXPECT_DOUBLE_EQ(layout->box.width, 4560);
    EXPECT_DOUBLE_EQ(layout->box.height, 2265);
}

TEST(CmdpadWindowLayoutTest, NothingMovesInATinyWindowAndTheBoxNeverGetsANegativeHeight) {
    EXPECT_FALSE(layoutCommandLinesWindow(4680, 999, 4560, 500));
    EXPECT_FALSE(layoutCommandLinesWindow(599, 3270, 480, 2775));
    auto low = layoutCommandLinesWindow(600, 1000, 480, 400);
    ASSERT_TRUE(low);
    EXPECT_DOUBLE_EQ(low->box.height, 0);
}

TEST(CmdpadTwipsTest, FifteenTwipsToThePixelAt96Dpi) {
    EXPECT_DOUBLE_EQ(TwipsToPixels(4680, 96), 312);
    EXPECT_DOUBLE_EQ(TwipsToPixels(3270, 96), 218);
    EXPECT_DOUBLE_EQ(PixelsToTwips(34, 96), 510);
    EXPECT_DOUBLE_EQ(TwipsToPixels(1440, 144), 144);
}

}  // namespace
