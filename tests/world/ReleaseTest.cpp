#include <glad/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/GlContext.h"
#include "world/Registry.h"
#include "world/World.h"
#include "world/WorldGlObjects.h"

namespace {

TEST(WorldRelease, LeavesNoGlObjectOfAReleasedWorldBehind) {
    gameWindow();
    for (int round = 0; round < 3; ++round) {
        // A played World: the frame leaves its outline program current and its images bound.
        World* world = new World(800, 600);
        world->update(0.25f);
        world->render();
        const WorldGlObjects names = glObjectsOf(*world);
        ASSERT_EQ(names.programs.size(), 3u);
        ASSERT_GT(names.vertexArrays.size(), 4u) << "every model should have meshes";
        ASSERT_GT(names.textures.size(), 2u) << "the models should have textures";
        const std::size_t total = names.textures.size() + names.buffers.size() + names.vertexArrays.size() +
                                  names.framebuffers.size() + names.renderbuffers.size() + names.programs.size();
        EXPECT_EQ(countLiveGlObjects(names), static_cast<int>(total));

        delete world;
        EXPECT_EQ(countLiveGlObjects(names), 0);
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
