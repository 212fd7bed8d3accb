// The information overlay: its ten lines with their number formats, drawn over the effect when the
// setting is on, and nothing at all when it is off.
#include "overlay.h"

#include <gtest/gtest.h>

#include "canvas.h"
#include "font_fixture.h"
#include "game.h"
#include "harness.h"

namespace hop4 {
namespace {

class OverlayTest : public ::testing::Test {
protected:
    HeadlessPlatform platform;
    Game form{platform, "/nonexistent-hop4-app", "/nonexistent-hop4-app/hop4.ini"};

    std::string Line(int y) {
        for (const OverlayLine& line : インフォ情報表示Lines(form))
            if (line.y == y) return line.text;
        return "(no line)";
    }
};

TEST_F(OverlayTest, DefaultSettingsAndAHeroWalkingRightAtFullSpeed) {
    form.Motion = MotionState::Walk;
    form.HeroVX = 3.999999999999999;  // the walking top speed as the motion reaches it
    form.HeroVY = 0;
    form.StageCoins = 3;
    form.StageLabel = "草原(";
    form.StageLabel += ")";
    form.MapEffect = "雨";
    form.ScrollCol = 12;
    form.ScrollRow = 1;
    form.FrameRate = 20;
    form.SpareLoops = 1234;
    const auto lines = インフォ情報表示Lines(form);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(Line(0), "移動速度008.00");
    EXPECT_EQ(Line(16), "モーション 歩行");
    EXPECT_EQ(Line(32), "ステージコイン0003");
    EXPECT_EQ(Line(48), "p_ステージ 草原()");
    EXPECT_EQ(Line(64), "(no line)");
    EXPECT_EQ(Line(80), "p_マップエフェクト 雨");
    EXPECT_EQ(Line(96), "主人公XX004.00");
    EXPECT_EQ(Line(112), "主人公YY000.00");
    EXPECT_EQ(Line(128), "MAP位置X012.00");
    EXPECT_EQ(Line(144), "MAP位置Y001.00");
    EXPECT_EQ(Line(160), "ﾌﾚｰﾑﾚｰﾄ 20/ 20余力00001234");
}

TEST_F(OverlayTest, NegativeSpeedsAndTheUnlimitedFrameRate) {
    struct Case {
        double vx, vy;
        int32_t period, rate;
        const char *xx, *yy, *last;
    } cases[] = {
        {-8, -15, 50, 20, "主人公XX-008.00", "主人公YY-015.00", "ﾌﾚｰﾑﾚｰﾄ 20/ 20余力00000000"},
        {-0.3, 0.004, 0, 0, "主人公XX-000.30", "主人公YY000.00", "ﾌﾚｰﾑﾚｰﾄ 0/ 10000余力00000000"},
        {12, 15, 100, 9, "主人公XX012.00", "主人公YY015.00", "ﾌﾚｰﾑﾚｰﾄ 9/ 10余力00000000"},
    };
    for (const Case& c : cases) {
        form.HeroVX = c.vx;
        form.HeroVY = c.vy;
        form.FramePeriod = c.period;
        form.FrameRate = c.rate;
        form.SpareLoops = 0;
        EXPECT_EQ(Line(96), c.xx);
        EXPECT_EQ(Line(112), c.yy);
        EXPECT_EQ(Line(160), c.last);
    }
}

TEST_F(OverlayTest, DrawnInNearWhiteOnlyWhenTheSettingIsOn) {
    platform.openDisplay();
    form.Primary = Surface(320, 240);
    form.BackBuffer = Surface(320, 240);
    form.Display.reset(new DisplayParts(form.BackBuffer, GlyphFont::Load(testing::ShippedFontPath())));
    form.TileSheet = Surface(320, 32, 0x0842);  // a plain background over the play field
    form.ScrollOffX = form.ScrollOffY = 1;
    form.Motion = MotionState::Jump;

    form.InfoShow = vb::False;
    form.ゲーム表示();
    const Surface off = platform.lastPage();
    form.InfoShow = vb::True;
    form.ゲーム表示();
    const Surface on = platform.lastPage();

    Surface expected = off;
    for (const OverlayLine& line : インフォ情報表示Lines(form)) {
        form.Display->font.draw(expected, 0, line.y, line.text, ToRgb565(250, 250, 250));
    }
    EXPECT_EQ(on.pixels(), expected.pixels());
    EXPECT_NE(on.pixels(), off.pixels());
}

}  // namespace
}  // namespace hop4
