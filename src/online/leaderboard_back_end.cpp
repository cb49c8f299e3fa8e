/*
 * Creates the leaderboard implementation that matches the back end chosen in the online services.
 */
#include "online/leaderboard_back_end.h"

#include "game/game_context.h"
#include "online/online_services.h"
#include "online/ul_leaderboards_android.h"
#include "online/ul_leaderboards_eos.h"
#include "online/ul_leaderboards_steam.h"

std::unique_ptr<ULLeaderboardAPI> MakeLeaderboardBackEnd(GameContext& game) {
    OnlineServices* online = game.Services().online.get();
    // Callers must accept null: it is returned here and also for LeaderboardBackEnd::None, which
    // breaks out of the switch to the last return.
    if (!online) return nullptr;
    switch (online->backEnd) {
        case LeaderboardBackEnd::GooglePlay:
            return std::make_unique<ULLeaderboards_Android>(online->googlePlay, online->configuration);
        case LeaderboardBackEnd::Steam:
            return std::make_unique<ULLeaderboards_Steam>(game, online->steam, online->configuration);
        case LeaderboardBackEnd::Epic:
            return std::make_unique<ULLeaderboards_EOS>(game, online->eos);
        case LeaderboardBackEnd::None:
            break;
    }
    return nullptr;
}
