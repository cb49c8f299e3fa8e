#pragma once

#include "game/replay/replay_service.h"

struct LevelData;

namespace engine {
class Engine;
class SdlPlatform;
}  // namespace engine

namespace app {

// The replays the app offers the game: beside it, each recording in an engine of its own; shown
// again, in the game's window, or without one played to its end unseen with a log line of how it
// ended.
class AppReplays final : public ReplayService {
public:
    // A watched round leaves the game's own input with nothing held: what was let go meanwhile
    // went to the replay.
    AppReplays(const LevelData& levels, engine::Engine& game, engine::SdlPlatform* window = nullptr);

    std::unique_ptr<ReplayRun> PlayBeside(const Recording& recording) override;
    void Watch(const Recording& recording) override;

private:
    bool CanPlay(const Recording& recording) const;

    const LevelData& levels;
    engine::Engine& game;
    engine::SdlPlatform* window;
};

}  // namespace app
