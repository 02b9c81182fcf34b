#include "world/World.h"

#include <glad/gl.h>
#include <glm/glm.hpp>

#include "animation/AnimatedTrunk.h"
#include "animation/AnimationClip.h"
#include "animation/Animator.h"
#include "assets/Model.h"
#include "audio/Audio.h"
#include "audio/SoundPlacement.h"
#include "render/EdgeComposite.h"
#include "render/ScenePass.h"
#include "render/ScreenQuad.h"
#include "render/ShaderProgram.h"
#include "world/Earth.h"
#include "world/OrbitCamera.h"
#include "world/Player.h"
#include "world/Registry.h"
#include "world/TrunkField.h"

namespace {

// The game ends once the player is strictly closer than this to the animated trunk.
constexpr float kCatchDistance = 1.0f;

template <typename T>
void release(T*& slot) {
    delete slot;
    slot = nullptr;
}

}  // namespace

World::World(int width, int height) : width(width), height(height) {
    // Each slot is filled as soon as its object is complete: later steps read earlier slots.
    camera = new OrbitCamera();
    outlineShader = new ShaderProgram("Shaders/outline.vert", "Shaders/outline.frag");
    normalShader = new ShaderProgram("Shaders/normal.vert", "Shaders/normal.frag");
    animationShader = new ShaderProgram("Shaders/animation.vert", "Shaders/animation.frag");
    earth = new Earth();
    trunkField = new TrunkField();
    player = new Player();
    animatedTrunk = new AnimatedTrunk();
    createRenderTargets();
    createScreenQuad();
}

World::~World() {
    // The World's sounds stop with it.
    audio.halt(Sound::Footsteps);
    audio.halt(Sound::Creak);
    // Everything the construction put in the registry, newest first; the quad and the targets go
    // with the fields that own them.
    release(animatedTrunk);
    release(animatedTrunkAnimator);
    release(animatedTrunkClip);
    release(animatedTrunkModel);
    release(player);
    release(playerModel);
    release(trunkField);
    release(trunkModel);
    release(earth);
    release(earthModel);
    // The frame leaves outlineShader current, and the GL only flags a program in use for deletion:
    // let go of it so that it goes with this World.
    glUseProgram(0);
    release(animationShader);
    release(normalShader);
    release(outlineShader);
    release(camera);
}

void drawActors(const ShaderProgram& program) {
    earth->draw(program);
    trunkField->draw(program);
    player->draw(program);
    animatedTrunk->draw(program);
}

SceneCamera sceneCamera() { return {camera->position, camera->viewMatrix(), camera->projectionMatrix()}; }

void World::moveForward(float amount) {
    walked = true;
    player->moveForward(amount);
    camera->setTarget(player->position);
}

void World::turn(float amount) {
    player->turn(amount);
    // The camera keeps its 180 degrees to the player's heading; its target stays.
    camera->rotate(0.0f, amount);
}

void World::update(float deltaTime) {
    // Three-dimensional: a difference in height counts.
    if (glm::distance(animatedTrunk->position, player->position) < kCatchDistance) gameOver = true;
    animatedTrunk->update(deltaTime);
}

void World::updateSound(bool playing) {
    audio.place(Sound::Creak,
                placeSound(player->position, camera->target - camera->position, animatedTrunk->position));
    audio.loop(Sound::Creak, playing);
    audio.loopFromStart(Sound::Footsteps, playing && walked);
    walked = false;
}

void World::render(const Viewport& screen) {
    drawScenePass(celTarget, *animationShader, sceneCamera(), drawActors);
    drawScenePass(normalTarget, *normalShader, sceneCamera(), drawActors);
    drawEdgeComposite(*outlineShader, celTarget, normalTarget, quadVao, screen);
}

void World::createRenderTargets() {
    celTarget = RenderTarget(width, height);
    normalTarget = RenderTarget(width, height);
}

void World::createScreenQuad() { makeScreenQuad(quadVao, quadVbo); }
