#pragma once

#include "engine/core/object_handle.h"
#include "game/game_component.h"
#include "online/steamworks_port.h"

class SteamLeaderboards;
class SteamStatsAndAchievements;

// Owns the Steam API: starts it when created, runs its callbacks once a frame, and shuts it
// down when its object is destroyed (the menus destroy it as the game quits).
class SteamManager : public GameComponent {
public:
    engine::ComponentRef<SteamStatsAndAchievements> m_StatsAndAchievements;
    engine::ComponentRef<SteamLeaderboards> m_Leaderboards;
    bool m_bInitialized = false;
    // Empty until installed.
    SteamAPIWarningMessageHook_t m_SteamAPIWarningMessageHook;

    // The game's manager; one is made, on an object of its own, when there is none.
    static SteamManager& Instance(GameContext& game);
    static bool Initialized(GameContext& game);
    static SteamStatsAndAchievements* StatsAndAchievements(GameContext& game);
    static SteamLeaderboards* Leaderboards(GameContext& game);
    static void SteamAPIDebugTextHook(int nSeverity, const char* pchDebugText);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // The Steam client the flavour has; null without one.
    SteamworksPort* Port() const;

private:
    void StartSteam(SteamworksPort& port);
};
