#pragma once

#include <optional>

#include "engine/core/engine.h"
#include "game/replay/recording.h"
#include "game/replay/replay_input.h"
#include "game/replay/replay_service.h"
#include "game/round/round_state.h"
#include "platform/headless/headless_device_services.h"

struct LevelData;

namespace engine {
class DrawBackend;
}

namespace app {

// A recording played back in an engine of its own: the game built as the recording found it
// (flavour, saved data, screen), its round asked for at once with the recording's seed, then
// frame after frame as recorded. Headless unless given a window's backend and event pump; its
// device services only record, so a replay never rumbles, shares or quits anything.
class ReplayEngine {
public:
    struct Window {
        engine::DrawBackend& backend;
        engine::InputSource& events;
    };

    ReplayEngine(Recording recording, const LevelData& levels, std::optional<Window> window = std::nullopt);
    ReplayEngine(const ReplayEngine&) = delete;
    ReplayEngine& operator=(const ReplayEngine&) = delete;

    // Runs the next frame; false once the recording is played out (or its round never began).
    bool Step();
    // The frames before the round: afterwards the next step plays the first recorded frame.
    void PlayLeadIn();
    void PlayToEnd();

    // Game time since its round began.
    double RoundSeconds() const;
    bool RoundBegan() const { return input.RoundBegan(); }
    // Frames of the recording played so far.
    std::size_t FramesPlayed() const { return input.FramesPlayed(); }
    bool ViewerStopped() const { return input.ViewerStopped(); }
    bool QuitRequested() const { return quitRequested; }
    // How the replayed round ended; empty while it has not.
    std::optional<RoundOutcome> Outcome();
    const RoundState& Round();
    std::optional<CharacterPose> Character();
    const Recording& Played() const { return recording; }
    engine::Engine& Engine() { return replayEngine; }

private:
    Recording recording;
    engine::HeadlessDeviceServices device;
    engine::Engine replayEngine{1};
    ReplayInput input;
    std::optional<double> roundStart;
    bool quitRequested = false;
};

}  // namespace app
