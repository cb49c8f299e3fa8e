#pragma once

#include <vector>

#include "online/callback_guard.h"
#include "online/online_configuration.h"
#include "online/steamworks_port.h"
#include "online/ul_leaderboard_api.h"

struct GameContext;

// The leaderboards on Steam: the manager's requests become SteamLeaderboards calls, Steam's
// entries become score records. Ready exactly while the Steam API is started.
class ULLeaderboards_Steam final : public ULLeaderboardAPI {
public:
    ULLeaderboards_Steam(GameContext& game, SteamworksPort* port, const OnlineConfiguration& configuration);

    void Init(OnInitDelegate onInit, const std::any& extraRef) override;
    bool IsInitialized() override;
    std::string GetMyUserName() override;
    std::string GetMyUserId() override;
    void GetScore(LeaderboardType lType, RequestType request, OnScoresRetrievedDelegate scoreRetrieved,
                  int count) override;
    void UploadScore(LeaderboardType lType, int score) override;
    // `rawData` is a LeaderboardEntry_t; the name is its owner's persona name.
    ScoreData CreateScoreData(const std::any& rawData, const std::string& userName) override;

    void OnDownloadedScores_Steam(const std::vector<LeaderboardEntry_t>& newEntries);

private:
    GameContext& game;
    SteamworksPort* port;
    const OnlineConfiguration& configuration;
    CallbackGuard guard;
};
