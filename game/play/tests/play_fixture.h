// A stage in memory for frame-by-frame tests of play: the real Game on the headless platform, a map
// built cell by cell, and a record of the sounds and pictures the frames asked for.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game.h"
#include "harness.h"
#include "utf8.h"

namespace hop4::testing {

// Records the sound effects and hero pictures that play asks for, in order.
class EffectLog : public SequenceObserver {
public:
    std::vector<int> sounds;
    std::vector<std::string> pictures;
    void onStep(std::string_view step, std::string_view detail) override {
        if (step == "WsPlay") sounds.push_back(std::stoi(std::string(detail)));
        if (step == "SheetLoad") pictures.emplace_back(detail);
    }
    void clear() {
        sounds.clear();
        pictures.clear();
    }
};

// Three layers of `width` cells by `rows` rows, all blank; every row string ends with the terminator
// "E" as the loader leaves it, so the map is width + 1 characters wide.
struct MapBuilder {
    int width, rows;
    std::vector<std::u32string> layer[3];  // 0 terrain, 1 background, 2 foreground

    MapBuilder(int width_, int rows_) : width(width_), rows(rows_) {
        for (auto& l : layer) l.assign(rows, std::u32string(width, U' '));
    }
    // Cell (c, r), both counted from 1.
    MapBuilder& set(int lay, int c, int r, char32_t ch) {
        layer[lay][r - 1][c - 1] = ch;
        return *this;
    }
    // Cells c1..c2 of row r.
    MapBuilder& fill(int lay, int r, int c1, int c2, char32_t ch) {
        for (int c = c1; c <= c2; ++c) set(lay, c, r, ch);
        return *this;
    }
    MapBuilder& terrain(int c, int r, char32_t ch) { return set(0, c, r, ch); }
    MapBuilder& back(int c, int r, char32_t ch) { return set(1, c, r, ch); }
    MapBuilder& front(int c, int r, char32_t ch) { return set(2, c, r, ch); }

    void install(Game& form) const {
        MapLayer* into[3] = {&form.TerrainMap, &form.BackMap, &form.FrontMap};
        for (int i = 0; i < 3; ++i) {
            into[i]->clear();
            for (const auto& row : layer[i]) into[i]->append(row + U"E");
        }
        form.TerrainRows = form.TerrainMap.rows();
        form.BackRows = form.BackMap.rows();
        form.FrontRows = form.FrontMap.rows();
    }
};

// Centre of cell column c or row r.
constexpr int32_t Centre(int32_t cell) { return 32 * cell + 16; }

// The usual test stage: 39 cells and the terminator across (the hero's centre may go from column 8 to
// column 32), 14 rows (rows 1 to 12 for the centre), nothing in it; tests add ground and objects.
class PlayTest : public ::testing::Test {
public:  // helpers of a test may drive the frames too
    HeadlessPlatform platform;
    Game form{platform, "/nonexistent-hop4-app", "/nonexistent-hop4-app/hop4.ini"};
    EffectLog effects;
    MapBuilder map{39, 14};
    std::string stageState;
    int32_t goal = 99;

    void SetUp() override { form.Observer = &effects; }

    // Puts the map into the form and the hero at (x, y) with the state of the start of play.
    void start(int32_t x, int32_t y, MotionState motion = MotionState::Walk, double vx = 0, double vy = 0) {
        map.install(form);
        form.HeroX = form.HeroPrevX = x;
        form.HeroY = form.HeroPrevY = y;
        form.HeroVX = vx;
        form.HeroVY = vy;
        form.Motion = motion;
        form.PowerUp = PowerUpState::Normal;
        form.HeroDir = 1;
        form.KeyHit = vb::False;
        form.StageCoins = 0;
    }

    // One frame; a press (as a key that is no special key) arrives just before it when `press`.
    void frame(bool press = false) {
        if (press) platform.keyDownAt(platform.tickCount(), vk::Space);
        form.ゲーム処理(stageState, goal);
        platform.advance(50);
    }
};

}  // namespace hop4::testing
