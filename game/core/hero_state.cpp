#include "hero_state.h"

#include <array>
#include <ostream>
#include <utility>

namespace hop4 {

namespace {

constexpr std::array<std::pair<MotionState, std::string_view>, 11> kMotionNames{{
    {MotionState::Walk, "歩行"},
    {MotionState::Jump, "ジャンプ"},
    {MotionState::WallJump, "▲ジャンプ"},
    {MotionState::Rise, "上る"},
    {MotionState::Fall, "落下"},
    {MotionState::AirDash, "空中ダッシュ"},
    {MotionState::VerticalDash, "バーティカルダッシュ"},
    {MotionState::Glide, "滑空"},
    {MotionState::TurnJump, "反転"},
    {MotionState::Thrown, "重力無視"},
    {MotionState::Test, "test"},
}};

constexpr std::array<std::pair<PowerUpState, std::string_view>, 3> kPowerUpNames{{
    {PowerUpState::Normal, "ノーマル"},
    {PowerUpState::Speed, "スピード"},
    {PowerUpState::Jump, "ジャンプ"},
}};

// The tables are in the enumerations' order, so a value's name is found by its index.
template <typename Table>
constexpr bool InEnumOrder(const Table& table) {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (static_cast<std::size_t>(table[i].first) != i) return false;
    return true;
}
static_assert(InEnumOrder(kMotionNames));
static_assert(InEnumOrder(kPowerUpNames));

// Two states with one name would print alike in hop4-trace and the overlay.
template <typename Table>
constexpr bool NamesDistinct(const Table& table) {
    for (std::size_t i = 0; i < table.size(); ++i)
        for (std::size_t j = i + 1; j < table.size(); ++j)
            if (table[i].second == table[j].second) return false;
    return true;
}
static_assert(NamesDistinct(kMotionNames));
static_assert(NamesDistinct(kPowerUpNames));

}  // namespace

std::string_view HeroStateName(MotionState motion) { return kMotionNames.at(static_cast<std::size_t>(motion)).second; }

std::string_view HeroStateName(PowerUpState powerUp) {
    return kPowerUpNames.at(static_cast<std::size_t>(powerUp)).second;
}

std::ostream& operator<<(std::ostream& out, MotionState motion) { return out << HeroStateName(motion); }

std::ostream& operator<<(std::ostream& out, PowerUpState powerUp) { return out << HeroStateName(powerUp); }

}  // namespace hop4
