#pragma once

// The frame loop's clock. Seconds in single precision: the time is converted to float before the
// difference is taken, and the delta is never clamped or smoothed. The first frame's delta is the
// whole time since GLFW started, the first World's loading included.
struct FrameClock {
    float lastFrameTime = 0.0f;

    // The delta of a frame that starts at now (seconds since glfwInit, as glfwGetTime gives them).
    float tick(double now) {
        const float currentTime = static_cast<float>(now);
        const float deltaTime = currentTime - lastFrameTime;
        lastFrameTime = currentTime;
        return deltaTime;
    }
};
