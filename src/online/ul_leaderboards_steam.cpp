/*
 * Connects the game's leaderboard requests to SteamLeaderboards. Init registers one callback for
 * downloaded entries, and GetScore turns each kind of request into a download for a user or a
 * range. The entries come back through OnDownloadedScores_Steam, which converts them and calls the
 * latest stored destination. Init has to succeed first, since it registers that callback.
 */
#include "online/ul_leaderboards_steam.h"

#include <algorithm>

#include "online/steam_leaderboards.h"
#include "online/steam_manager.h"

// The game context and the configuration are held by reference and must outlive this object.
ULLeaderboards_Steam::ULLeaderboards_Steam(GameContext& game, SteamworksPort* port,
                                           const OnlineConfiguration& configuration)
    : game(game), port(port), configuration(configuration) {}

void ULLeaderboards_Steam::Init(OnInitDelegate onInit, const std::any&) {
    std::ranges::copy(SteamLeaderboards::k_LeaderboardNames, mLeaderboardNames.begin());
    SteamLeaderboards* leaderboards = SteamManager::Leaderboards(game);
    // There is no waiting here: either Steam is already started and `onInit` runs before Init
    // returns, or Init gives up and the delegate is not called.
    if (!SteamManager::Initialized(game) || !leaderboards) return;
    leaderboards->SetCallbacks(
        guard.Guard([this](const std::vector<LeaderboardEntry_t>& entries) { OnDownloadedScores_Steam(entries); }),
        nullptr);
    if (onInit) onInit();
}

bool ULLeaderboards_Steam::IsInitialized() { return SteamManager::Initialized(game); }

std::string ULLeaderboards_Steam::GetMyUserName() { return port->GetFriendPersonaName(port->GetSteamID()); }

// The 64-bit Steam id is written as decimal text.
std::string ULLeaderboards_Steam::GetMyUserId() { return std::to_string(port->GetSteamID()); }

// Pages around the user run from about half the count above to half below (divisions cut
// toward zero): ten rows ask for 4 above to 5 below.
void ULLeaderboards_Steam::GetScore(LeaderboardType lType, RequestType request,
                                    OnScoresRetrievedDelegate scoreRetrieved, int count) {
    SteamLeaderboards* leaderboards = SteamManager::Leaderboards(game);
    if (!leaderboards) return;
    const int board = static_cast<int>(lType);
    switch (request) {
        case RequestType::MyScore:
            leaderboards->GetLeaderboardForUser(board, port->GetSteamID());
            break;
        case RequestType::OrvoScore:
            leaderboards->GetLeaderboardForUser(board, configuration.maker.steamId);
            break;
        case RequestType::ScoreAroundUser:
            // The user's own row counts too: ten rows are 4 above, the user and 5 below. An odd
            // count is symmetric, so nine rows run from -4 to 4.
            if (count % 2 == 0) {
                leaderboards->GetLeaderboard(board, k_ELeaderboardDataRequestGlobalAroundUser, 1 - count / 2, count / 2);
            } else {
                leaderboards->GetLeaderboard(board, k_ELeaderboardDataRequestGlobalAroundUser, -(count - 1) / 2,
                                             (count - 1) / 2);
            }
            break;
        case RequestType::TopScores:
            leaderboards->GetLeaderboard(board, k_ELeaderboardDataRequestGlobal, 0, count);
            break;
        case RequestType::FriendsScores:
            // Steam ignores the range in a friends request, so -1 is only a filler and `count` has
            // no effect.
            leaderboards->GetLeaderboard(board, k_ELeaderboardDataRequestFriends, -1, -1);
            break;
    }
    mScoreRetrieved = std::move(scoreRetrieved);
}

void ULLeaderboards_Steam::OnDownloadedScores_Steam(const std::vector<LeaderboardEntry_t>& newEntries) {
    std::vector<ScoreData> records;
    records.reserve(newEntries.size());
    for (const LeaderboardEntry_t& entry : newEntries) records.push_back(CreateScoreData(entry, ""));
    // An empty download answers false, so a user without an entry and an empty board look the same
    // to the caller.
    if (mScoreRetrieved) mScoreRetrieved(!records.empty(), records, "");
}

ScoreData ULLeaderboards_Steam::CreateScoreData(const std::any& rawData, const std::string&) {
    // `rawData` must hold exactly a LeaderboardEntry_t, or the cast throws std::bad_any_cast.
    const auto& entry = std::any_cast<const LeaderboardEntry_t&>(rawData);
    return {entry.m_nGlobalRank, port->GetFriendPersonaName(entry.m_steamIDUser), entry.m_nScore,
            entry.m_steamIDUser == port->GetSteamID()};
}

void ULLeaderboards_Steam::UploadScore(LeaderboardType lType, int score) {
    // Without a SteamLeaderboards object the score is dropped silently.
    if (SteamLeaderboards* leaderboards = SteamManager::Leaderboards(game)) {
        leaderboards->UploadScore(static_cast<int>(lType), score);
    }
}
