#pragma once

#include "render/GlName.h"
#include "render/RenderTarget.h"
#include "render/ScenePass.h"
#include "render/Viewport.h"

// One game from its start to its game over. Construction builds the camera, the three shader
// programs and the four actors into the registry slots, then the two render targets and the
// screen quad; destruction releases all of it, GL objects included: the registry's objects newest
// first, then the World's own fields, which own their GL objects (the quad, then the targets).
class World {
public:
    RenderTarget celTarget;
    RenderTarget normalTarget;
    VertexArrayName quadVao;
    BufferName quadVbo;
    int width;
    int height;
    bool gameOver = false;
    // Set by moveForward, read and cleared by updateSound: the footsteps follow it.
    bool walked = false;

    World(int width, int height);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // amount: signed distance in world units along the player's heading.
    void moveForward(float amount);
    // amount: signed angle in degrees; positive is the A key's direction.
    void turn(float amount);
    // deltaTime in seconds: collision test, then the animated trunk's animation.
    void update(float deltaTime);
    // The World's sounds for this frame: the creak placed at the living trunk as the player hears
    // it, facing the way the camera looks, and looping while playing; the footsteps while walking.
    void updateSound(bool playing);
    // The three-pass frame: both scene passes into the targets, then the outlined composite inside
    // screen, the picture's place on the default framebuffer.
    void render(const Viewport& screen);

private:
    // The last two steps of the construction, in this order; neither runs again.
    void createRenderTargets();
    void createScreenQuad();
};

// The scene as both passes draw it, in this order: the Earth, the trunk field, the player and the
// animated trunk, each with program.
void drawActors(const ShaderProgram& program);

// The camera as a pass uploads it, from the camera's state at the moment of the call.
SceneCamera sceneCamera();
