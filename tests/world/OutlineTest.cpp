#include <glad/gl.h>
#include <gtest/gtest.h>

#include "support/GlContext.h"
#include "support/Picture.h"
#include "world/World.h"

namespace {

// Flat: every texel that the nine samples around (x, y) can reach (a sample 4/3 of a column to the
// side blends two columns) equals the centre, so the kernel weighs out to nothing.
bool flatAround(const Picture& picture, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            if (difference(picture.at(x + dx, y + dy), picture.at(x, y)) != 0) return false;
        }
    }
    return true;
}

// The start view of a new game, drawn by the game's own shaders: the composite shows the colour
// image, inked where the normal image has edges, and untouched where it is flat, along the
// window's border included.
TEST(Outline, InksTheStartViewsEdgesAndNothingElse) {
    gameWindow();
    World world(800, 600);
    world.render(Viewport{0, 0, 800, 600});
    const Picture window = readWindow(world.width, world.height);
    const Picture cel = readTexture(world.celTarget.colorTexture, world.width, world.height);
    const Picture normals = readTexture(world.normalTarget.colorTexture, world.width, world.height);

    // An inked pixel shows clearly otherwise in the window than in the colour image.
    auto inked = [&](int x, int y) { return difference(window.at(x, y), cel.at(x, y)) > 12; };

    int flat = 0;
    int changedOnFlat = 0;
    int changedOnFlatBorder = 0;
    int silhouettes = 0;
    int silhouettesWithoutInk = 0;
    for (int y = 0; y < world.height; ++y) {
        for (int x = 0; x < world.width; ++x) {
            const bool border = x == 0 || y == 0 || x == world.width - 1 || y == world.height - 1;
            if (flatAround(normals, x, y)) {
                ++flat;
                if (difference(window.at(x, y), cel.at(x, y)) > 3) {
                    ++changedOnFlat;
                    if (border) ++changedOnFlatBorder;
                }
                continue;
            }
            // A silhouette: the normal colour jumps to the next pixel.
            const bool jump = difference(normals.at(x, y), normals.at(x + 1, y)) > 150 ||
                              difference(normals.at(x, y), normals.at(x, y + 1)) > 150;
            if (border || !jump) continue;
            ++silhouettes;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy) {
                for (int dx = -1; dx <= 1 && !found; ++dx) found = inked(x + dx, y + dy);
            }
            if (!found) ++silhouettesWithoutInk;
        }
    }
    EXPECT_GT(flat, world.width * world.height / 3) << "the start view should have wide flat regions";
    EXPECT_GT(silhouettes, 1000) << "the start view should show the outlines of the scene's geometry";
    EXPECT_EQ(changedOnFlat, 0) << "pixels changed where the normal image is flat";
    EXPECT_EQ(changedOnFlatBorder, 0) << "of these along the window's border";
    EXPECT_EQ(silhouettesWithoutInk, 0) << "silhouette pixels without ink next to them";
}

}  // namespace
