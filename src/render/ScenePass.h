#pragma once

struct RenderTarget;
class ShaderProgram;

// One scene pass: into target, depth tested over a white clear, program current with the frame's
// light, material and camera uniforms and "animated" 0, then the Earth, the trunk field, the
// player and the animated trunk draw themselves with it.
void drawScenePass(const RenderTarget& target, const ShaderProgram& program);
