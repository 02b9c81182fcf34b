// Where the 800 x 600 picture goes on framebuffers of every shape, and a clear of that place alone.
#include <glad/gl.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "render/Viewport.h"
#include "support/GlContext.h"
#include "support/Picture.h"

namespace {

struct LetterboxCase {
    std::string name;
    int framebufferWidth;
    int framebufferHeight;
    Viewport expected;
};

void PrintTo(const LetterboxCase& c, std::ostream* os) { *os << c.name; }

class Letterbox : public testing::TestWithParam<LetterboxCase> {};

TEST_P(Letterbox, PlacesTheLargest4By3Centred) {
    const LetterboxCase& c = GetParam();
    const Viewport area = letterbox(c.framebufferWidth, c.framebufferHeight, 800, 600);
    EXPECT_EQ(area.x, c.expected.x);
    EXPECT_EQ(area.y, c.expected.y);
    EXPECT_EQ(area.width, c.expected.width);
    EXPECT_EQ(area.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(
    Framebuffers, Letterbox,
    testing::Values(
        // The window itself, and the same window on a screen of twice the pixels (HiDPI).
        LetterboxCase{"TheWindow", 800, 600, {0, 0, 800, 600}},
        LetterboxCase{"TheWindowAtTwiceItsPixels", 1600, 1200, {0, 0, 1600, 1200}},
        // Wider screens: bars beside, the picture as high as the screen.
        LetterboxCase{"FullHd", 1920, 1080, {240, 0, 1440, 1080}},
        LetterboxCase{"Laptop1366", 1366, 768, {171, 0, 1024, 768}},
        // A 5:4 screen is taller than 4:3: bars above and below, the picture as wide as the screen.
        LetterboxCase{"Sxga1280x1024", 1280, 1024, {0, 32, 1280, 960}},
        LetterboxCase{"Portrait", 600, 800, {0, 175, 600, 450}},
        // A pixel over 4:3 either way: sizes and centring round down.
        LetterboxCase{"OneColumnOver", 801, 600, {0, 0, 800, 600}},
        LetterboxCase{"OneRowOver", 800, 601, {0, 0, 800, 600}},
        // A minimised window's framebuffer draws nothing.
        LetterboxCase{"Nothing", 0, 0, {0, 0, 0, 0}}),
    [](const testing::TestParamInfo<LetterboxCase>& info) { return info.param.name; });

// Only the area changes colour; the pixels around it keep theirs, and the scissor test is off
// again afterwards.
TEST(ClearInside, ClearsTheAreaAlone) {
    gameWindow();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    clearInside(Viewport{100, 50, 600, 450}, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE);
    const Picture window = readWindow(800, 600);
    const unsigned char black[3] = {0, 0, 0};
    const unsigned char white[3] = {255, 255, 255};
    struct Probe {
        int x, y;
        const unsigned char* colour;
    };
    for (const Probe& p :
         {Probe{99, 300, black}, Probe{100, 300, white}, Probe{699, 300, white}, Probe{700, 300, black},
          Probe{400, 49, black}, Probe{400, 50, white}, Probe{400, 499, white}, Probe{400, 500, black}}) {
        EXPECT_EQ(difference(window.at(p.x, p.y), p.colour), 0) << p.x << ", " << p.y;
    }
}

}  // namespace
