/*
 * Assembles the game inside an engine for two kinds of run: an ordinary one from the command
 * line's options, and a replay from a recording's header. Both first put the platform flavour and
 * its services on the game context, then set run options, saved data and the daily date, and only
 * then build the scene, so that its objects find this state in place. The loaders for tracks,
 * online configuration and soundtrack each catch their own error type, report it and return an
 * empty result; other exceptions pass through to the caller.
 */
#include "app/game_setup.h"

#include <cstdlib>
#include <iostream>

#include "app/frame_counter.h"
#include "app/platform_services.h"
#include "app/start_round_on_launch.h"
#include "content/game_scene.h"
#include "content/trailer_content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/data_folder.h"
#include "game/game_context.h"
#include "game/replay/recording.h"
#include "online/emulated/local_profile.h"

namespace app {
namespace {

GameContext& UseFlavour(engine::Engine& engine, PlatformFlavour flavour, ReplayService* replays,
                        std::shared_ptr<OnlineServices> online) {
    GameContext& game = Game(engine);
    game.flavour = flavour;
    ServiceContext services = MakePlatformServices(flavour, engine.device());
    // Null replays and null online services are handed on as they are; a replay is built with both
    // null.
    services.replays = replays;
    services.online = std::move(online);
    game.UseServices(services);
    return game;
}

void BuildScene(engine::Engine& engine, const LevelData& levels, SoundtrackClips* soundtrack,
                const std::optional<StartRequest>& start) {
    BuildGameScene(engine, levels, soundtrack);
    if (start && start->trailer) BuildTrailerScene(engine.scene());
    // A trailer request gets both the trailer scene and this object, while a run without a request
    // gets neither.
    if (start) engine.scene().CreateObject("Start From Command Line").AddComponent<StartRoundOnLaunch>(*start);
}

// A daily round becomes a survival round with the daily flag set. The request carries no date, so
// BuildReplay puts the recorded one on the game context. Survival leaves the switch and shares the
// last return with any value the cases don't name.
StartRequest StartOf(const RecordingHeader& header) {
    switch (header.mode) {
        case RecordedMode::Challenge: return {RoundMode::Challenge, header.challenge};
        case RecordedMode::Daily: return {.mode = RoundMode::Survival, .daily = true};
        case RecordedMode::Survival: break;
    }
    return {RoundMode::Survival, 0};
}

std::filesystem::path ExecutablePath() {
    std::error_code unknown;
    // Linux keeps a link to the running binary here. With the error code passed in, a link that
    // cannot be read gives an empty path instead of an exception.
    return std::filesystem::read_symlink("/proc/self/exe", unknown);
}

// The player goes by their board name on every service, so that their own record reads as the
// server's does.
BoardServerSetup BoardServerFor(const AppOptions& options, std::string& localName) {
    if (!options.boardName.empty()) localName = options.boardName;
    std::filesystem::path tokens;
    if (!options.dataDir.empty()) tokens = options.dataDir / ServerBoards::kTokenFileName;
    return {options.boardUrl, localName, tokens, options.headless};
}

// The emulated services keep their store in the data folder and count time as the run does.
std::shared_ptr<OnlineServices> OnlineServicesFor(engine::Engine& engine, const AppOptions& options) {
    std::optional<OnlineConfiguration> configuration = GameSetup::LoadOnlineConfiguration();
    if (!configuration) return nullptr;
    // Must come before the next statement, which moves the whole configuration into the setup and
    // would leave nothing dependable to read the Epic part from.
    EpicSettings epic = EpicSettings::From(configuration->epic, &std::getenv, options.launcherArguments);
    // The clock keeps a reference to the engine, so it must not be called once the engine is gone.
    OnlineSetup setup{std::move(*configuration), {}, [&engine] { return engine.time().unscaledTime; }, {},
                      LocalPlayerName(), std::move(epic)};
    if (!options.dataDir.empty()) setup.storeFile = options.dataDir / EmulatedOnlineServices::kStoreFileName;
    for (const std::string& fault : options.onlineFaults) setup.faults.Apply(fault);
    // The board name is copied into the local name only here, so a name given without a board URL
    // changes nothing.
    if (!options.boardUrl.empty()) setup.boardServer = BoardServerFor(options, setup.localName);
    return MakeOnlineServices(options.platform, std::move(setup));
}

}  // namespace

engine::Result<std::filesystem::path> GameSetup::DataFolder(const AppOptions& options) {
    return engine::DataFolder::ResolveAndCreate(options.dataDir);
}

std::optional<LevelData> GameSetup::LoadLevels(const AppOptions& options) {
    try {
        return LoadLevelData(FindLevelsFolder(ExecutablePath(), options.levelsDir));
    } catch (const LevelDataError& error) {
        std::cerr << "fwump: broken track data: " << error.what() << "\n";
        return std::nullopt;
    }
}

std::optional<OnlineConfiguration> GameSetup::LoadOnlineConfiguration() {
    try {
        return OnlineConfiguration::Load(OnlineConfiguration::Find(ExecutablePath()));
    } catch (const OnlineConfigurationError& error) {
        std::cerr << "fwump: broken online configuration: " << error.what() << "\n";
        return std::nullopt;
    }
}

std::unique_ptr<SoundtrackClips> GameSetup::OpenSoundtrack(SoundtrackClips::Loading loading) {
    try {
        return std::make_unique<SoundtrackClips>(FindSoundtrackFolder(ExecutablePath()), loading);
    } catch (const SoundtrackError& error) {
        engine::Log::Warning(std::string("fwump: no soundtrack (") + error.what() + "); the game plays silent");
        return nullptr;
    }
}

void GameSetup::Build(engine::Engine& engine, const AppOptions& options, const LevelData& levels,
                      SoundtrackClips* soundtrack, ReplayService* replays) {
    GameContext& game = UseFlavour(engine, options.platform, replays, OnlineServicesFor(engine, options));
    game.runOptions = {options.noSound, options.noMusic, options.fullscreen};
    // The console keeps every value in a save file of its own.
    const bool console = options.platform == PlatformFlavour::Console;
    game.saveManager.SetDataFolder(options.dataDir, console ? SaveStores::ConsoleFile : SaveStores::TaggedValues);
    game.recordings.SetDataFolder(options.dataDir);
    game.daily.date = options.DailyDate();
    BuildScene(engine, levels, soundtrack, options.start);
    // Made after the scene, so that the game's own objects keep their creation order.
    engine.scene().CreateObject("Frame Counter").AddComponent<FrameCounter>(options.showFps);
}

void GameSetup::BuildReplay(engine::Engine& engine, const RecordingHeader& header, const LevelData& levels) {
    // Nothing of a replay reaches a leaderboard or an achievement.
    GameContext& game = UseFlavour(engine, header.flavour, nullptr, nullptr);
    game.runOptions = {.soundOff = true, .musicOff = true, .fullscreen = std::nullopt};
    // The saved values come from the recording itself; unlike Build, this path sets no data folder
    // for saves or recordings.
    game.saveManager.UseRecord(header.saved);
    game.daily.date = header.dailyDate;
    // Requested before the scene exists, because the start object built with it asks for the round
    // that has to run on the recorded seed.
    game.roundRandom.RequestSeed(header.seed);
    // StartOf gives a request for every header, so a replay always has a start object, whereas
    // Build adds one only when the options ask for it.
    BuildScene(engine, levels, nullptr, StartOf(header));
}

// Reaches the save manager through the engine's game context, so call it while the engine is still
// alive.
void GameSetup::Finish(engine::Engine& engine) { Game(engine).saveManager.SaveOnQuit(); }

}  // namespace app
