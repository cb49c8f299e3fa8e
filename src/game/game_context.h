#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "audio/music_signals.h"
#include "audio/sound_effect_log.h"
#include "controls/control_state.h"
#include "engine/audio/audio_clip.h"
#include "controls/custom_controls_requests.h"
#include "engine/core/engine.h"
#include "game/hazard/screen_bounds_request.h"
#include "game/round/camera_requests.h"
#include "game/replay/daily_track.h"
#include "game/replay/recording_library.h"
#include "game/round/player_requests.h"
#include "game/round/round_random.h"
#include "game/round/round_state.h"
#include "game/round/shake_requests.h"
#include "game/round/tutorial_state.h"
#include "game/service_context.h"
#include "online/achievement_requests.h"
#include "online/eos_state.h"
#include "online/leaderboards_state.h"
#include "online/steam_manager_state.h"
#include "presentation/resolution_requests.h"
#include "presentation/trailer_state.h"
#include "save/save_manager.h"
#include "save/saved_data.h"
#include "ui/arrow_requests.h"
#include "ui/menu_page.h"
#include "ui/menu_state.h"
#include "ui/notice_requests.h"
#include "ui/platform_flavour.h"
#include "ui/splash_request.h"
#include "ui/transition_flags.h"

class AudioManager;
class ControllerVibrate;
class LeaderboardsManager;
class MenusManager;
class MusicManager;
class PCPlatformManager;
class RoundRecorder;
class SteamManager;

// The records of one game, each listed once; each is dumped under its owner's class name.
#define FWUMP_GAME_RECORDS(RECORD)            \
    RECORD(RoundState, round)                 \
    RECORD(MenuState, menu)                   \
    RECORD(SavedData, save)                   \
    RECORD(ControlState, controls)            \
    RECORD(TransitionFlags, transition)       \
    RECORD(ArrowRequests, arrows)             \
    RECORD(NoticeRequests, notice)            \
    RECORD(CameraRequests, camera)            \
    RECORD(ShakeRequests, shake)              \
    RECORD(TutorialState, tutorial)           \
    RECORD(PlayerRequests, player)            \
    RECORD(ScreenBoundsRequest, screenBounds) \
    RECORD(SplashRequest, splash)             \
    RECORD(LeaderboardsState, leaderboards)   \
    RECORD(AchievementRequests, achievements) \
    RECORD(SteamManagerState, steam)          \
    RECORD(EOSState, eos)                     \
    RECORD(MusicSignals, music)               \
    RECORD(SoundEffectLog, soundEffects) \
    RECORD(CustomControlsRequests, customControls) \
    RECORD(ResolutionRequests, resolution)    \
    RECORD(TrailerState, trailer)             \
    RECORD(DailyTrackState, daily)

#define FWUMP_DECLARE_RECORD(type, name) type name;

// Every record as the program starts; assigning a fresh one is a fresh launch.
struct GameRecords {
    FWUMP_GAME_RECORDS(FWUMP_DECLARE_RECORD)
};

// What the command line asks of this run alone; the saved settings stay as they are stored.
struct RunOptions {
    bool soundOff = false;
    bool musicOff = false;
    // Full screen or a window at launch, in place of the saved video settings; empty: as saved.
    std::optional<bool> fullscreen;
};

// Everything one running game shares between its components: the records, the single
// instances, and the saved data's stores. One per engine, so two games can run side by side.
struct GameContext : engine::GameContextBase, GameRecords {
    explicit GameContext(engine::Engine& owner);

    engine::Engine& engine;
    PlatformFlavour flavour = PlatformFlavour::Desktop;
    // The services the app made for the flavour; until it does, the engine's device services.
    ServiceContext& Services();
    void UseServices(const ServiceContext& made) { services = made; }
    RunOptions runOptions;
    SaveManager saveManager{*this};
    // The menu pages of the scene, described once in its content.
    std::span<const MenuPage> menuPages;
    // Of the level data the scene was built from.
    std::string levelDigest;
    RoundRandom roundRandom;
    RecordingLibrary recordings;

    // The sounds the scene's templates put on what they build (hazards' hums, the effects'
    // loops, the logo's sound), by the object's name; set with the scene.
    std::map<std::string, std::shared_ptr<const engine::AudioClip>> sceneSounds;

    // The single instances, set while they live.
    MenusManager* menusManager = nullptr;
    LeaderboardsManager* leaderboardsManager = nullptr;
    PCPlatformManager* pcPlatformManager = nullptr;
    SteamManager* steamManager = nullptr;
    MusicManager* musicManager = nullptr;
    AudioManager* audioManager = nullptr;
    ControllerVibrate* controllerVibrate = nullptr;
    RoundRecorder* roundRecorder = nullptr;

    // The volumes sounds and music start at: the saved ones, or 0 when this run is without them.
    float SoundVolume() const { return runOptions.soundOff ? 0.0f : save.soundVolume; }
    float MusicVolume() const { return runOptions.musicOff ? 0.0f : save.musicVolume; }

private:
    std::optional<ServiceContext> services;
};

// The engine's game context, made on first use.
GameContext& Game(engine::Engine& engine);
