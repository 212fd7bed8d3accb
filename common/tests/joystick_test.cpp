#include "joystick.h"
#include "sdl_joystick_source.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// A virtual SDL joystick with four buttons, seen by the reader through SDL's real joystick subsystem.
class VirtualJoystick : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 3, 4, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        handle = SDL_JoystickOpen(index);
        ASSERT_NE(handle, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (handle) SDL_JoystickClose(handle);
        SDL_JoystickDetachVirtual(index);
        SDL_Quit();
    }
    void hold(const std::vector<int>& buttons) {
        for (int b = 0; b < 4; ++b) SDL_JoystickSetVirtualButton(handle, b, 0);
        for (int b : buttons) SDL_JoystickSetVirtualButton(handle, b - 1, 1);
    }

    int index = -1;
    SDL_Joystick* handle = nullptr;
};

struct Edges {
    bool btn1, btn234;
    bool operator==(const Edges&) const = default;
};

TEST_F(VirtualJoystick, GameVariantReportsEachWentDownOnce) {
    SdlJoystickSource source;
    JoystickReader reader(source);
    struct Step { std::vector<int> held; Edges expected; };
    const std::vector<Step> steps = {
        {{}, {false, false}},
        {{1}, {true, false}},    // button 1 goes down
        {{1}, {false, false}},   // held: no second event
        {{}, {false, false}},
        {{1}, {true, false}},    // pressed again
        {{1, 2}, {false, true}}, // group 2-4
        {{1, 2, 3}, {false, false}},  // another of the group while one is held
        {{}, {false, false}},
        {{1, 2}, {true, true}},  // both at the same read
        {{4}, {false, false}},   // group still held (button 4 instead of 2)
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        hold(steps[i].held);
        reader.JoyRead();
        Edges got{reader.JoyState.Btn1Edge == vb::True, reader.JoyState.Btn234Edge == vb::True};
        EXPECT_EQ(got, steps[i].expected) << "step " << i;
    }
}

TEST_F(VirtualJoystick, ButtonValueIsTheDoubledMask) {
    SdlJoystickSource source;
    JoystickReader reader(source);
    hold({1, 3});
    int16_t id = 0, value = -5;
    EXPECT_EQ(reader.JoyPos(id, reader.JoyState.Info, value), 0);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(reader.JoyCaps(), 0);
    EXPECT_EQ(reader.JoyState.Caps.buttons, 4u);
}

TEST_F(VirtualJoystick, LauncherVariantSetsFlagsAndNeverClearsThem) {
    SdlJoystickSource source;
    JoystickReader reader(source);
    vb::Flag hit1 = 0, hit234 = 0;
    hold({2});
    reader.JoyRead(hit1, hit234);
    EXPECT_EQ(hit1, 0);
    EXPECT_EQ(hit234, vb::True);
    hold({});
    reader.JoyRead(hit1, hit234);
    EXPECT_EQ(hit234, vb::True);  // the caller clears it
    hold({1});
    reader.JoyRead(hit1, hit234);
    EXPECT_EQ(hit1, vb::True);
}

TEST_F(VirtualJoystick, AJoystickPluggedInLaterStartsWorking) {
    SdlJoystickSource source;
    JoystickReader reader(source);
    SDL_JoystickClose(handle);
    handle = nullptr;
    SDL_JoystickDetachVirtual(index);
    reader.JoyRead();
    int16_t id = 0, value = 0;
    EXPECT_NE(reader.JoyPos(id, reader.JoyState.Info, value), 0);

    index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 3, 4, 0);
    handle = SDL_JoystickOpen(index);
    hold({1});
    reader.JoyRead();
    EXPECT_EQ(reader.JoyState.Btn1Edge, vb::True);
}

// A source whose reads can be made to fail.
class ScriptedSource : public JoystickSource {
public:
    uint32_t result = 0;
    uint32_t buttons = 0;
    uint32_t devCaps(int, JoyCapsRecord&) override { return result; }
    uint32_t position(int, JoyInfoRecord& info) override {
        if (result == 0) info.wButtons = buttons;
        return result;
    }
};

TEST(JoystickReader, AFailedReadKeepsTheGameEdges) {
    ScriptedSource source;
    JoystickReader reader(source);
    source.buttons = 1;
    reader.JoyRead();
    ASSERT_EQ(reader.JoyState.Btn1Edge, vb::True);
    source.result = 167;
    reader.JoyRead();
    EXPECT_EQ(reader.JoyState.Btn1Edge, vb::True);
    source.result = 0;
    reader.JoyRead();
    EXPECT_EQ(reader.JoyState.Btn1Edge, vb::False);
}

TEST(JoystickReader, AxesDoNotMatterAndTheMaskWraps) {
    ScriptedSource source;
    JoystickReader reader(source);
    source.buttons = 0x800 | 0x1;  // bit 11 doubles out of the 4096 range
    int16_t id = 0, value = 0;
    reader.JoyPos(id, reader.JoyState.Info, value);
    EXPECT_EQ(value, 2);
}

TEST(JoystickReader, WithoutAJoystickNothingIsReported) {
    ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK), 0);
    {
        SdlJoystickSource source;
        JoystickReader reader(source);
        vb::Flag hit1 = 0, hit234 = 0;
        for (int i = 0; i < 3; ++i) {
            reader.JoyRead();
            reader.JoyRead(hit1, hit234);
        }
        EXPECT_EQ(reader.JoyState.Btn1Edge, 0);
        EXPECT_EQ(hit1 | hit234, 0);
    }
    SDL_Quit();
}

}  // namespace
