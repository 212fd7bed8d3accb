// Reading hop4-trace's lines after a route into a trap: the cell the hero keeps to and what holds it there.
#include <gtest/gtest.h>

#include <functional>

#include "stuck_place.h"

namespace gridpen {
namespace {

std::vector<TraceFrame> frames(int from, int count, std::function<TraceFrame(int)> at) {
    std::vector<TraceFrame> out;
    for (int i = 0; i < count; ++i) {
        TraceFrame f = at(i);
        f.frame = from + i;
        out.push_back(f);
    }
    return out;
}

TEST(StuckPlace, TheCellAndWhatHoldsTheHeroThere) {
    struct Case {
        const char* name;
        std::vector<TraceFrame> trace;
        StuckPlace::Hold hold;
        int col, row;
    };
    const Case cases[] = {
        {"walking left against the left edge, a little jump now and then",
         frames(100, 200,
                [](int i) {
                    return TraceFrame{0, i % 20 < 15 ? 272 : 290, 176 - (i % 20 >= 15 ? 20 : 0), -1};
                }),
         StuckPlace::Hold::LeftEdge, 8, 5},
        {"thrown up to the top again and again",
         frames(100, 200,
                [](int i) {
                    return TraceFrame{0, 400, i % 10 == 0 ? 48 : 48 + 32 * (i % 10), 1};
                }),
         StuckPlace::Hold::TopEdge, 12, 1},
        {"going round between two walls",
         frames(100, 200,
                [](int i) {
                    return TraceFrame{0, 500 + (i % 40 < 20 ? i % 20 : 20 - i % 20), 208, i % 40 < 20 ? 1 : -1};
                }),
         StuckPlace::Hold::Loop, 15, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<StuckPlace> place = findStuckPlace(c.trace, 100);
        ASSERT_TRUE(place);
        EXPECT_EQ(place->hold, c.hold);
        EXPECT_EQ(place->col, c.col);
        EXPECT_EQ(place->row, c.row);
        EXPECT_NE(stuckPlaceText(*place).find("マス " + std::to_string(c.col) + "," + std::to_string(c.row)),
                  std::string::npos);
    }
    // Frames before the trap do not count; none after it gives nothing.
    EXPECT_FALSE(findStuckPlace(frames(1, 50, [](int) { return TraceFrame{0, 272, 176, -1}; }), 100));
}

TEST(StuckPlace, TraceLinesAreReadByTheirFields) {
    const std::optional<TraceFrame> f =
        parseTraceLine("12\t272\t176\t-3.0000\t0.5000\t歩行\t-1\tノーマル\t0\t240\t144\t0\t0\t0\t0\t0");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->frame, 12);
    EXPECT_EQ(f->heroX, 272);
    EXPECT_EQ(f->heroY, 176);
    EXPECT_EQ(f->heroDir, -1);
    for (const char* bad : {"", "x\t1\t2\t3\t4\t5\t6", "1\t2\t3"}) EXPECT_FALSE(parseTraceLine(bad)) << bad;
}

}  // namespace
}  // namespace gridpen
