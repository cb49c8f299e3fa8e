/*
 * Declares a component that holds one handle per board and three call results, through which the
 * answers to lookups, downloads and uploads return. Init starts the lookup, SetCallbacks names who
 * hears of downloads and uploads, and GetCurrentState sums up the flags for code that polls. A
 * board number is an index into both the name array and the handle array, so the two must keep the
 * same order.
 */
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/routine.h"
#include "game/game_component.h"
#include "online/leaderboard_type.h"
#include "online/steam_call_result.h"

// The thirteen Steam leaderboards: looked up one at a time, downloaded from, uploaded to.
class SteamLeaderboards : public GameComponent {
public:
    static constexpr int k_nNumLeaderboards = kLeaderboardCount;
    // Entries past this many in one answer are left out of what the download callback receives.
    static constexpr int k_nMaxLeaderboardEntries = 10;
    static constexpr std::array<const char*, k_nNumLeaderboards> k_LeaderboardNames = kLeaderboardNames;

    using DownloadedCallback = std::function<void(const std::vector<LeaderboardEntry_t>& entries)>;
    using UploadedCallback = std::function<void(int board)>;

    // This and the next two are null until Init.
    std::unique_ptr<SteamCallResult<LeaderboardFindResult_t>> m_callResultFindLeaderboard;
    std::unique_ptr<SteamCallResult<LeaderboardScoresDownloaded_t>> m_callResultDownloadedEntries;
    std::unique_ptr<SteamCallResult<LeaderboardScoreUploaded_t>> m_callResultUploadScore;
    // 0 until the board is found.
    std::array<SteamLeaderboard_t, k_nNumLeaderboards> m_LeaderboardHandles{};
    // True from a lookup request to its answer; downloads asked for meanwhile are put off.
    bool m_bLoading = false;
    // True from a download request to its answer, whether that succeeds or fails.
    bool m_bDownloading = false;
    // Set by a failed lookup or download, not by a failed upload.
    bool m_bIOFailure = false;
    DownloadedCallback m_LeaderboardDownloadedCallback;
    UploadedCallback m_ScoreUploadedCallback;

    void Init();
    void SetCallbacks(DownloadedCallback onLeaderboardDownloaded, UploadedCallback onScoreUploaded);
    EResult GetCurrentState();
    bool GetLeaderboard(int board, ELeaderboardDataRequest requesttype, int startOffset, int endOffset);
    bool GetLeaderboardForUser(int board, CSteamID steamID);
    void UploadScore(int leaderboard, int score);

    void OnFindLeaderboard(const LeaderboardFindResult_t& pCallback, bool bIOFailure);
    void OnLeaderboardDownloadedEntries(const LeaderboardScoresDownloaded_t& pCallback, bool bIOFailure);
    void OnScoreUploaded(const LeaderboardScoreUploaded_t& pCallback, bool bIOFailure);

private:
    bool SteamStarted();
    SteamworksPort& Port();
    void FindLeaderboards();
    // Each waits out the board lookup a frame at a time, then asks again.
    engine::Routine RetryGetLeaderboard(int board, ELeaderboardDataRequest requesttype);
    engine::Routine RetryGetLeaderboardUser(int board, CSteamID steamID);
    SteamLeaderboard_t HandleOf(int board) const;
};
