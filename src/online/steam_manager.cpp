/*
 * Starts the Steam API, pumps it and shuts it down for the one manager registered on the game
 * context. Awake registers the manager and starts the API; OnEnable then installs the warning hook
 * and initialises the statistics and leaderboard components. Update runs the callbacks and
 * OnDestroy unregisters and shuts down. The static accessors go through Instance, so asking one of
 * them can create the manager.
 */
#include "online/steam_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/device/device_services.h"
#include "online/online_services.h"
#include "online/steam_leaderboards.h"
#include "online/steam_stats_and_achievements.h"

SteamworksPort* SteamManager::Port() const {
    const OnlineServices* online = game().Services().online.get();
    return online ? online->steam : nullptr;
}

SteamManager& SteamManager::Instance(GameContext& game) {
    // Relies on Awake having run by the time AddComponent returns: Awake fills the pointer that
    // the next line dereferences.
    if (!game.steamManager) game.engine.scene().CreateObject("SteamManager").AddComponent<SteamManager>();
    return *game.steamManager;
}

bool SteamManager::Initialized(GameContext& game) { return Instance(game).m_bInitialized; }

SteamStatsAndAchievements* SteamManager::StatsAndAchievements(GameContext& game) {
    return Instance(game).m_StatsAndAchievements.Get();
}

SteamLeaderboards* SteamManager::Leaderboards(GameContext& game) { return Instance(game).m_Leaderboards.Get(); }

void SteamManager::SteamAPIDebugTextHook(int, const char* pchDebugText) { engine::Log::Warning(pchDebugText); }

void SteamManager::Awake() {
    // A second manager never becomes initialised, and its OnDestroy stops at the first check, so
    // removing it leaves the running API alone.
    if (game().steamManager && game().steamManager != this) {
        scene().Destroy(gameObject());
        return;
    }
    game().steamManager = this;
    // OnDestroy does not clear this flag, so a manager made after a shutdown in the same run
    // registers itself but stays uninitialised.
    if (game().steam.s_EverInialized) {
        engine::Log::Error("Tried to Initialize the SteamAPI twice in one session!");
        return;
    }
    SteamworksPort* port = Port();
    if (!port) {
        engine::Log::Info("UL: SteamManager: no Steam client on this device");
        return;
    }
    StartSteam(*port);
}

// The version checks only warn; a missing client library ends the game, as the store demands.
void SteamManager::StartSteam(SteamworksPort& port) {
    if (!port.PacksizeTest()) {
        engine::Log::Error("UL: SteamManager: the wrong version of the Steam interface is running on this platform");
    }
    if (!port.DllCheckTest()) engine::Log::Error("UL: SteamManager: one of the Steam binaries has the wrong version");
    if (const std::optional<std::string> missing = port.LoadClientLibrary()) {
        engine::Log::Error("UL: SteamManager: the Steam API library failed to load. " + *missing);
        game().Services().quit->Quit();
        return;
    }
    if (!port.SteamAPI_Init()) {
        engine::Log::Error("UL: SteamManager: SteamAPI_Init() failed; is Steam running?");
        return;
    }
    // Reached only once the library has loaded and SteamAPI_Init has succeeded. A failed start
    // leaves both flags false, so a later manager may try again.
    m_bInitialized = true;
    game().steam.s_EverInialized = true;
}

void SteamManager::OnEnable() {
    if (!game().steamManager) game().steamManager = this;
    if (!m_bInitialized) return;
    // The hook is installed once, while the two Init calls below repeat each time the component is
    // enabled.
    if (!m_SteamAPIWarningMessageHook) {
        m_SteamAPIWarningMessageHook = &SteamManager::SteamAPIDebugTextHook;
        Port()->SetWarningMessageHook(m_SteamAPIWarningMessageHook);
    }
    if (SteamStatsAndAchievements* stats = m_StatsAndAchievements.Get()) stats->Init();
    if (SteamLeaderboards* leaderboards = m_Leaderboards.Get()) leaderboards->Init();
}

void SteamManager::Update() {
    if (m_bInitialized) Port()->SteamAPI_RunCallbacks();
}

void SteamManager::OnDestroy() {
    if (game().steamManager != this) return;
    game().steamManager = nullptr;
    if (!m_bInitialized) return;
    Port()->SteamAPI_Shutdown();
    engine::Log::Info("UL: SteamManager: the Steam API is shut down");
}
