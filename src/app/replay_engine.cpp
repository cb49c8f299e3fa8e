/*
 * Rebuilds the game from a recording's header and feeds it the recorded frames through
 * ReplayInput. Step is the one place that advances the engine; PlayLeadIn and PlayToEnd only
 * repeat it. It also notes when the round began and whether a quit was asked for, which the
 * queries later rely on.
 */
#include "app/replay_engine.h"

#include "app/game_setup.h"
#include "engine/core/game_object.h"
#include "engine/render/render_system.h"
#include "game/game_context.h"
#include "game/replay/round_recorder.h"

namespace app {

// The input refers to the member recording, not the moved-from parameter, which works because
// recording is declared before input.
ReplayEngine::ReplayEngine(Recording played, const LevelData& levels, std::optional<Window> window)
    : recording(std::move(played)), input(replayEngine, recording, window ? &window->events : nullptr) {
    replayEngine.SetDeviceServices(&device);
    const RecordingHeader& header = recording.header;
    replayEngine.render().SetScreenSize(header.screenSize.x, header.screenSize.y);
    replayEngine.input().SetScreenSize(static_cast<int>(header.input.screenSize.x),
                                       static_cast<int>(header.input.screenSize.y));
    if (window) replayEngine.render().SetBackend(&window->backend);
    // Screen sizes and backend are set before the game is built, and the input source is attached
    // only after it.
    GameSetup::BuildReplay(replayEngine, header, levels);
    replayEngine.SetInputSource(&input);
}

bool ReplayEngine::Step() {
    const std::optional<float> frameTime = input.NextFrameTime();
    if (!frameTime) return false;
    replayEngine.Frame(*frameTime);
    // Kept once set, so a quit asked for in any frame still shows after later ones.
    if (replayEngine.QuitRequested()) quitRequested = true;
    // The clock of the round starts where the live round's did: at the end of the frame it began in.
    if (!roundStart && Game(replayEngine).round.gameOn) roundStart = replayEngine.time().time;
    return true;
}

void ReplayEngine::PlayLeadIn() {
    // The test of roundStart comes first, so no further frame is taken once the round is on.
    while (!roundStart && Step()) {
    }
}

void ReplayEngine::PlayToEnd() {
    while (Step()) {
    }
}

double ReplayEngine::RoundSeconds() const {
    return roundStart ? replayEngine.time().time - *roundStart : 0.0;
}

std::optional<RoundOutcome> ReplayEngine::Outcome() {
    const RoundRecorder* recorder = Game(replayEngine).roundRecorder;
    // Without a recorder or a finished round there is no outcome to give.
    const Recording* ended = recorder ? recorder->LastRound() : nullptr;
    if (!ended) return std::nullopt;
    return ended->outcome;
}

const RoundState& ReplayEngine::Round() { return Game(replayEngine).round; }

std::optional<CharacterPose> ReplayEngine::Character() {
    const engine::GameObject* character = replayEngine.scene().FindWithTag("Player");
    if (!character) return std::nullopt;
    return CharacterPose{character->transform.Position(), character->transform.EulerZ(), character->transform.localScale};
}

}  // namespace app
