#include <glad/gl.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GlCensus.h"
#include "support/GlContext.h"
#include "world/Registry.h"
#include "world/World.h"

namespace {

// Kinds of the names in a census list ("texture 12" is a texture).
std::set<std::string> kindsOf(const std::vector<std::string>& names) {
    std::set<std::string> kinds;
    for (const std::string& name : names) kinds.insert(name.substr(0, name.find_last_of(' ')));
    return kinds;
}

// Whatever GL objects a World makes, through its own fields or the objects it builds, none is left
// once it is released: every name alive after the release was alive before the World was built.
TEST(WorldRelease, LeavesNoGlObjectOfAReleasedWorldBehind) {
    gameWindow();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::set<std::string> before = liveGlNames();
        // A played World: the frame leaves its outline program current and its images bound.
        World* world = new World(800, 600);
        world->update(0.25f);
        world->render(Viewport{0, 0, 800, 600});
        const std::vector<std::string> built = namesAdded(before, liveGlNames());
        // The census sees a World's objects of every kind.
        EXPECT_EQ(kindsOf(built), (std::set<std::string>{"buffer", "framebuffer", "program", "renderbuffer",
                                                         "shader", "texture", "vertex array"}));

        delete world;
        EXPECT_EQ(namesAdded(before, liveGlNames()), std::vector<std::string>{});
        const void* slots[] = {camera,
                               outlineShader,
                               normalShader,
                               animationShader,
                               earth,
                               earthModel,
                               trunkField,
                               trunkModel,
                               player,
                               playerModel,
                               animatedTrunk,
                               animatedTrunkModel,
                               animatedTrunkClip,
                               animatedTrunkAnimator};
        for (const void* slot : slots) EXPECT_EQ(slot, nullptr);
    }
}

}  // namespace
