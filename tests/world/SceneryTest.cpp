/*
 * Checks the matrices with which the static scenery is drawn. Each test builds its object, which
 * fills a global model slot, records the draws with that slot pointed at the probe's triangle, and
 * then deletes the loaded model itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/glm.hpp>

#include "ModelMatrixProbe.h"
#include "support/GlContext.h"
#include "world/Earth.h"
#include "world/Registry.h"
#include "world/TrunkField.h"

namespace {

// The trunk field draws one triangle model per trunk; the probe sees every draw's matrix.
TEST(TrunkField, DrawsEightyTrunksRowByRowLeavingTheAnimatedTrunksCell) {
    gameWindow();
    const TrunkField field;
    ModelMatrixProbe probe;
    const std::vector<glm::mat4> drawn = probe.recordWith(trunkModel, [&] { field.draw(probe.program); });
    // Must follow recordWith(), which has put the field's own model back into the slot; during the
    // recording the slot points at a member of the probe.
    delete trunkModel;
    trunkModel = nullptr;

    ASSERT_EQ(drawn.size(), 80u);
    size_t n = 0;
    for (int x = -8; x <= 8; x += 2) {
        for (int z = -8; z <= 8; z += 2) {
            // A 9 by 9 grid less this cell leaves 80; n stays put here, so it keeps matching the
            // draw order.
            if (x == 4 && z == -6) continue;
            const glm::mat4 expected = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, 0, z, 1}};
            EXPECT_EQ(drawn[n], expected)
                << "trunk " << n << " should stand at (" << x << ", 0, " << z << ")";
            ++n;
        }
    }
    for (const glm::mat4& model : drawn) {
        EXPECT_FALSE(model[3].x == 4.0f && model[3].z == -6.0f)
            << "a static trunk in the animated trunk's cell";
    }
    EXPECT_EQ(glm::vec3(drawn.front()[3]), glm::vec3(-8.0f, 0.0f, -8.0f));
    EXPECT_EQ(glm::vec3(drawn.back()[3]), glm::vec3(8.0f, 0.0f, 8.0f));
}

TEST(Earth, DrawsOnceUntransformed) {
    gameWindow();
    const Earth planet;
    ModelMatrixProbe probe;
    const std::vector<glm::mat4> drawn = probe.recordWith(earthModel, [&] { planet.draw(probe.program); });
    delete earthModel;
    earthModel = nullptr;

    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0], glm::mat4(1.0f));
}

}  // namespace
