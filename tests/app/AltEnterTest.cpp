// Enter with Alt held is never the game's Enter, on any platform: the one rule that the desktop's
// and the browser's key callbacks both ask.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/Controls.h"

namespace {

struct AltEnterCase {
    std::string name;
    int key;
    int action;
    int mods;
    bool altEnter;
};

void PrintTo(const AltEnterCase& c, std::ostream* os) { *os << c.name; }

class AltEnter : public testing::TestWithParam<AltEnterCase> {};

TEST_P(AltEnter, IsEnterPressedOrRepeatedWithAlt) {
    const AltEnterCase& c = GetParam();
    EXPECT_EQ(isAltEnter(c.key, c.action, c.mods), c.altEnter);
}

constexpr int kEnter = GLFW_KEY_ENTER;
constexpr int kAlt = GLFW_MOD_ALT;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Keys, AltEnter,
    testing::Values(
        AltEnterCase{"Pressed", kEnter, GLFW_PRESS, kAlt, true},
        AltEnterCase{"Repeated", kEnter, GLFW_REPEAT, kAlt, true},
        AltEnterCase{"WithShiftToo", kEnter, GLFW_PRESS, kAlt | GLFW_MOD_SHIFT, true},
        // Every release reaches the game, so that an Enter held as Alt went down is let go.
        AltEnterCase{"Released", kEnter, GLFW_RELEASE, kAlt, false},
        AltEnterCase{"EnterAlone", kEnter, GLFW_PRESS, 0, false},
        AltEnterCase{"EnterWithControl", kEnter, GLFW_PRESS, GLFW_MOD_CONTROL, false},
        AltEnterCase{"TheKeypadsEnter", GLFW_KEY_KP_ENTER, GLFW_PRESS, kAlt, false},
        AltEnterCase{"AnotherKeyWithAlt", GLFW_KEY_X, GLFW_PRESS, kAlt, false}),
    [](const testing::TestParamInfo<AltEnterCase>& info) { return info.param.name; });
// clang-format on

}  // namespace
