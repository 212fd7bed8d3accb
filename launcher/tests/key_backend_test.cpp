// The choice between XTest and the virtual keyboard, from the environment of the session.
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "key_backend.h"

namespace {

using Env = std::map<std::string, std::string>;

KeyBackend chooseIn(const Env& env, std::ostream& err) {
    return chooseKeyBackend(
        [&](const char* name) {
            auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        },
        err);
}

struct ChoiceCase {
    const char* why;
    Env environment;
    KeyBackend expected;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.why; }

class Kel6KeyBackend : public testing::TestWithParam<ChoiceCase> {};

TEST_P(Kel6KeyBackend, FollowsTheSessionUnlessForced) {
    std::ostringstream err;
    EXPECT_EQ(chooseIn(GetParam().environment, err), GetParam().expected);
    EXPECT_EQ(err.str(), "");
}

const auto X = KeyBackend::XTest;
const auto U = KeyBackend::VirtualKeyboard;

INSTANTIATE_TEST_SUITE_P(
    Kel6Keys, Kel6KeyBackend,
    testing::Values(
        ChoiceCase{"an X session", Env{{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "x11"}}, X},
        ChoiceCase{"a Wayland session with XWayland",
                   Env{{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_SESSION_TYPE", "wayland"}}, U},
        ChoiceCase{"Wayland only", Env{{"WAYLAND_DISPLAY", "wayland-0"}}, U},
        ChoiceCase{"both displays, no session type", Env{{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "w"}}, X},
        ChoiceCase{"no display at all", Env{}, X},
        ChoiceCase{"xtest forced in a Wayland session",
                   Env{{"KEL6_KEYS", "xtest"}, {"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "w"}}, X},
        ChoiceCase{"uinput forced in an X session", Env{{"KEL6_KEYS", "uinput"}, {"DISPLAY", ":0"}}, U},
        ChoiceCase{"KEL6_KEYS empty", Env{{"KEL6_KEYS", ""}, {"WAYLAND_DISPLAY", "w"}}, U}));

TEST(Kel6KeyBackendForced, AnUnknownValueIsNamedAndTheSessionDecides) {
    std::ostringstream err;
    // The values are lower case.
    EXPECT_EQ(chooseIn(Env{{"KEL6_KEYS", "XTest"}, {"WAYLAND_DISPLAY", "wayland-0"}}, err), U);
    EXPECT_EQ(err.str(),
              "kel6: KEL6_KEYS=XTest is neither xtest nor uinput: the key strokes take the session's own way\n");
}

}  // namespace
