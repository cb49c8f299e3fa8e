#pragma once

#include <memory>
#include <optional>

#include "app/command_line.h"
#include "content/audio/soundtrack_clips.h"
#include "content/levels/level_loader.h"
#include "engine/storage/storage_result.h"
#include "online/online_configuration.h"

namespace engine {
class Engine;
}
struct LevelData;
struct RecordingHeader;
class ReplayService;

namespace app {

// What every run does around its frames, headless or windowed: where the saved data lives,
// the scene built into a fresh engine, and what is kept when the program ends.
class GameSetup {
public:
    // --data-dir, else $FWUMP_DATA_DIR, else the XDG data folder; made when missing.
    static engine::Result<std::filesystem::path> DataFolder(const AppOptions& options);
    // The track data, from --levels or the folder installed or built beside the program;
    // nullopt, with the reason on stderr, when it is broken.
    static std::optional<LevelData> LoadLevels(const AppOptions& options);
    // The online services' configuration of the build; nullopt, with the reason on stderr, when
    // it is broken. Checked at start-up and read again by each game built.
    static std::optional<OnlineConfiguration> LoadOnlineConfiguration();
    // The rendered soundtrack installed or built beside the program, loading as asked; null, with
    // one log line, when it cannot be read (the game then plays silent).
    static std::unique_ptr<SoundtrackClips> OpenSoundtrack(SoundtrackClips::Loading loading);
    // The game of this run in a fresh engine; `options.dataDir` is the data folder already made.
    // `replays` plays recordings for the ghost and the end-of-round screen; without it neither
    // shows.
    static void Build(engine::Engine& engine, const AppOptions& options, const LevelData& levels,
                      SoundtrackClips* soundtrack, ReplayService* replays = nullptr);
    // The game of a recording's replay in a fresh engine: built as the recording found it, its
    // round asked for straight away, silent, nothing read from or kept in any data folder.
    static void BuildReplay(engine::Engine& engine, const RecordingHeader& header, const LevelData& levels);
    // The run is ending, whatever ended it: what the last round earned is saved.
    static void Finish(engine::Engine& engine);
};

}  // namespace app
