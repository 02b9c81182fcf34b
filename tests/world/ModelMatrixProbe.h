#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "assets/Model.h"
#include "render/ShaderProgram.h"

// Observes the draws of an actor: the actor's model slot is pointed at a one-triangle model, and
// a program whose vertex shader hands its "model" uniform to transform feedback records, for
// every triangle drawn, the model matrix it was drawn with. Nothing is rasterized.
// Build it once gameWindow() has made the GL context current.
class ModelMatrixProbe {
public:
    ShaderProgram program;
    Model triangle;

    ModelMatrixProbe();

    // Makes the probe program current, runs draw (which draws with program) and returns one
    // matrix per triangle drawn, in drawing order. Fails the test on any GL error, such as a draw
    // that tries to switch programs while recording.
    std::vector<glm::mat4> record(const std::function<void()>& draw);

    // Points slot at the probe's triangle for the duration of record(draw), then restores it.
    std::vector<glm::mat4> recordWith(Model*& slot, const std::function<void()>& draw);
};
