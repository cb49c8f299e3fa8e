/*
 * Plays recordings back for the game, beside a live round or on their own, with a ReplayEngine for
 * each one that is not handed to the window's runner. Both entry points go through CanPlay first,
 * so a recording that does not fit this build or these levels costs a warning and nothing else:
 * PlayBeside then returns null and Watch just returns.
 */
#include "app/app_replays.h"

#include "app/replay_engine.h"
#include "app/replay_runner.h"
#include "content/levels/level_loader.h"
#include "engine/core/log.h"
#include "game/replay/recording_file.h"
#include "game/replay/round_recorder.h"

namespace app {
namespace {

// A few frames at most per frame of the game, so a long pause in the recording never stalls it.
constexpr int kMostFramesPerAdvance = 8;

class ReplayBeside final : public ReplayRun {
public:
    ReplayBeside(const Recording& recording, const LevelData& levels) : replay(recording, levels) {
        // The way up to the round's start is played here, so its cost falls on PlayBeside and not
        // on the first AdvanceTo.
        replay.PlayLeadIn();
    }

    void AdvanceTo(double roundSeconds) override {
        // What the limit cuts off is caught up by later calls, at most eight steps in each.
        for (int frame = 0; frame < kMostFramesPerAdvance && replay.RoundSeconds() < roundSeconds; ++frame) {
            if (!replay.Step()) return;
        }
    }

    std::optional<CharacterPose> Character() override { return replay.Character(); }

private:
    ReplayEngine replay;
};

void LetGoOfEverything(engine::InputState& input) {
    const engine::CarriedInput carried = input.Carried();
    for (const engine::KeyCode key : carried.held) input.OnKeyUp(key);
    for (const auto& touch : carried.touches) input.OnTouchCancel(touch.touch.fingerId);
}

}  // namespace

AppReplays::AppReplays(const LevelData& levels, engine::Engine& game, engine::SdlPlatform* window)
    : levels(levels), game(game), window(window) {}

bool AppReplays::CanPlay(const Recording& recording) const {
    // An empty text means the recording fits; otherwise the text completes the warning's sentence.
    const std::string mismatch =
        RecordingFile::Mismatch(recording.header, RoundRecorder::Version(), RoundRecorder::Build(), levels.digest);
    if (mismatch.empty()) return true;
    engine::Log::Warning("replays: a " + recording.ModeName() + " recording " + mismatch + "; it is not played");
    return false;
}

std::unique_ptr<ReplayRun> AppReplays::PlayBeside(const Recording& recording) {
    if (!CanPlay(recording)) return nullptr;
    return std::make_unique<ReplayBeside>(recording, levels);
}

void AppReplays::Watch(const Recording& recording) {
    if (!CanPlay(recording)) return;
    if (window) {
        // When Show returns false the whole game is asked to quit, not just the replay; held input
        // is let go either way.
        if (!ReplayRunner::Show(recording, levels, *window)) game.RequestQuit();
        LetGoOfEverything(game.input());
        return;
    }
    ReplayEngine replay(recording, levels);
    replay.PlayToEnd();
    const bool same = replay.Outcome() == recording.outcome;
    engine::Log::Info("replays: watched the " + recording.ModeName() + " round again, " +
                      std::to_string(replay.FramesPlayed()) + " frames; it ended " +
                      (same ? "as it was played" : "otherwise than it was played"));
}

}  // namespace app
