#pragma once

#include <cstdint>
#include <span>
#include <string>

#include <glm/vec2.hpp>

#include "app/start_request.h"

struct LevelData;

// What every run of a search shares: the track, the round asked for, and the seed and frame time
// the headless runner is given.
struct RoundSetup {
    const LevelData* levels = nullptr;
    app::StartRequest start;
    uint32_t seed = 1;
    double frameTime = 1.0 / 60.0;
    // Survival has no finish: reaching this height counts as the win.
    float survivalHeight = 100;
};

enum class RunEnd { Playing, Dead, Won };

// How a run went, as far as it was played.
struct RunReport {
    RunEnd end = RunEnd::Playing;
    int frames = 0;
    // The first frame whose tap is a fwump (the character has grown in); -1 while there is none.
    int firstTapFrame = -1;
    // Where the character was last seen.
    glm::vec2 position{0.0f};
    // The round's clock at the end; for a won challenge, the best time it stored.
    float time = 0;
};

// Plays the round from launch in a fresh engine, with a tap (Space) in each frame of `tapFrames`
// (ascending, counted from the first frame as 0), until it is won or lost or `frameLimit` frames
// have run. Frame for frame what `fwump --headless` does with the script TapScript writes; only
// the saved data stays in memory. Safe to call from several threads at once.
RunReport PlayTaps(const RoundSetup& setup, std::span<const int> tapFrames, int frameLimit);

// The script lines of those taps, one "key space" per tap, timed so the headless runner applies
// each in its frame. The frame time must be at least kFinestTapFrameTime.
std::string TapScript(std::span<const int> tapFrames, double frameTime);

// The script's times carry four decimals, enough to tell frames apart at this frame time or longer.
inline constexpr double kFinestTapFrameTime = 0.001;
