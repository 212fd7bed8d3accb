// The hero's motion state and the item power it holds. Each value has one Japanese name (the one the
// information overlay, hop4-trace and the stage solver print); HeroStateName is the only place that spells it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>

namespace hop4 {

enum class MotionState : uint8_t {
    Walk,          // 歩行: on the ground, the only state that accelerates
    Jump,          // ジャンプ
    WallJump,      // ▲ジャンプ: kicked off a wall, or a dash, glide or throw stopped by one
    Rise,          // 上る: riding an elevator
    Fall,          // 落下
    AirDash,       // 空中ダッシュ (speed item)
    VerticalDash,  // バーティカルダッシュ (speed item)
    Glide,         // 滑空 (jump item)
    TurnJump,      // 反転 (jump item)
    Thrown,        // 重力無視: thrown by an arrow cell
    Test,          // test: placed by the special keys, no gravity and no update
};

enum class PowerUpState : uint8_t {
    Normal,  // ノーマル
    Speed,   // スピード
    Jump,    // ジャンプ
};

std::string_view HeroStateName(MotionState motion);
std::string_view HeroStateName(PowerUpState powerUp);

// For test failure messages and logs: the Japanese name.
std::ostream& operator<<(std::ostream& out, MotionState motion);
std::ostream& operator<<(std::ostream& out, PowerUpState powerUp);

}  // namespace hop4
