// A browser may take the GL context away and give a new one back: the game frees its World while
// the context is gone, then builds everything again in the new one, in the same place, paused on
// the waiting screen. Here the desktop context stands in for both, with the run-wide state reset
// as a new context starts.
#include <glad/gl.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "GlCensus.h"
#include "app/Game.h"
#include "app/Window.h"
#include "support/Picture.h"
#include "world/Registry.h"
#include "world/World.h"

namespace {

// One frame of the loop with no time passing, as the window shows it.
Picture frame(GLFWwindow* window) {
    runFrame(window, 0.0f);
    return readWindow(800, 600);
}

// What a new context holds: nothing of the game's, and GL's defaults.
void loseAndRestore() {
    game.releaseGraphics();
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, 1, 1);
    setRunWideGlState();
    game.rebuildGraphics();
}

// The picture after the context came back and Enter resumed is the one before: the player, the
// camera and the trunk's sway are where they were.
TEST_F(GameFixture, RestoredGraphicsGoOnWhereTheGameStood) {
    game.state = GameState::Playing;
    currentWorld->turn(35.0f);
    currentWorld->moveForward(2.5f);
    game.update(0.7f);
    const Picture before = frame(window);

    loseAndRestore();
    EXPECT_EQ(game.state, GameState::Waiting);
    game.state = GameState::Playing;
    EXPECT_EQ(differingPixels(frame(window), before), 0);
}

struct StateCase {
    GameState lost;
    GameState restored;
};

// Playing pauses as X would, so that nobody walks on while the picture comes back; the other
// states stay.
TEST_F(GameFixture, RestoredGraphicsWaitForEnterWhilePlaying) {
    for (const StateCase& c : {StateCase{GameState::Waiting, GameState::Waiting},
                               StateCase{GameState::Playing, GameState::Waiting},
                               StateCase{GameState::GameOver, GameState::GameOver}}) {
        game.state = c.lost;
        loseAndRestore();
        EXPECT_EQ(game.state, c.restored) << "lost in state " << static_cast<int>(c.lost);
    }
}

// Released while lost, the World leaves nothing behind, and the one built again is whole.
TEST_F(GameFixture, LostGraphicsReleaseTheWholeWorld) {
    game.shutdown();
    const std::set<std::string> before = liveGlNames();
    game.init();
    const std::set<std::string> built = liveGlNames();
    game.releaseGraphics();
    EXPECT_EQ(currentWorld, nullptr);
    EXPECT_EQ(namesAdded(before, liveGlNames()), std::vector<std::string>{});
    setRunWideGlState();
    game.rebuildGraphics();
    EXPECT_EQ(namesAdded(before, liveGlNames()).size(), namesAdded(before, built).size());
}

}  // namespace
