#include "online/leaderboard_back_end.h"

#include "online/online_services.h"
#include "online/ul_leaderboards_android.h"

std::unique_ptr<ULLeaderboardAPI> MakeLeaderboardBackEnd(OnlineServices* online) {
    if (!online) return nullptr;
    switch (online->backEnd) {
        case LeaderboardBackEnd::GooglePlay:
            return std::make_unique<ULLeaderboards_Android>(online->googlePlay, online->configuration);
        case LeaderboardBackEnd::None:
            break;
    }
    return nullptr;
}
