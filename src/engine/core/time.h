#pragma once

#include <cstdint>

namespace engine {

// Frame clock of the game. `deltaTime` is the scaled frame time (the fixed step
// while physics steps run); timers that must run through a pause use the unscaled one.
struct Time {
    static constexpr float kFixedDeltaTime = 1.0f / 120.0f;
    static constexpr float kMaximumDeltaTime = 0.1f;

    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = kFixedDeltaTime;
    float timeScale = 1.0f;
    double time = 0.0;          // game time since start, scaled
    double unscaledTime = 0.0;
    double fixedTime = 0.0;     // game time of the last physics step
    int64_t frameCount = 0;
    bool inFixedStep = false;
    // How far the game time has run past the last physics step, in steps (0 to 1): where the
    // drawing stands between the last two physics poses.
    float fixedStepFraction = 0.0f;
};

}  // namespace engine
