#pragma once

#include <cstddef>
#include <optional>

#include "engine/input/input_source.h"
#include "game/replay/recording.h"

namespace engine {
class Engine;
}

// Feeds a recording to the engine of its replay. Until the replay's round has begun it feeds
// nothing and the frames run at the headless frame time; from then on each frame gets the
// recorded frame time and, in its Poll, the recorded input (the first one starts from the input,
// control signals and tutorial state the round began with) and the renderer's recorded size. A platform source, when given, is
// polled into a state of its own, so that a window stays alive and the viewer can stop.
class ReplayInput final : public engine::InputSource {
public:
    static constexpr float kLeadInFrameTime = 1.0f / 60.0f;
    // Far more than any cover takes to close.
    static constexpr int kMostLeadInFrames = 600;

    ReplayInput(engine::Engine& engine, const Recording& recording, engine::InputSource* platformInput = nullptr);

    // The real time of the next frame; empty once the recording is played out, or when its
    // round never began.
    std::optional<float> NextFrameTime();
    engine::InputPollResult Poll(engine::InputState& state) override;

    bool RoundBegan() const { return roundBegan; }
    std::size_t FramesPlayed() const { return next; }
    // What the platform source saw (Escape, a tap): the viewer wants to stop.
    bool ViewerStopped() const { return viewerStopped; }

private:
    bool CheckRoundBegan();
    void ResumeWhereTheRoundBegan(engine::InputState& state);
    void ApplyFrame(const RecordedFrame& frame, engine::InputState& state);
    void WatchViewer();

    engine::Engine& engine;
    const Recording& recording;
    engine::InputSource* platformInput;
    engine::InputState viewerInput;
    bool roundBegan = false;
    int leadInFrames = 0;
    std::size_t next = 0;
    bool viewerStopped = false;
    glm::ivec2 screenSize;
};
