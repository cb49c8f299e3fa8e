#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the Steam back end reaches of the Steam client, and nothing more: the operations its
// description lists, with Steam's own names, types and values. Every answer arrives through
// SteamAPI_RunCallbacks, on the thread that runs it.

using CSteamID = uint64_t;
using SteamAPICall_t = uint64_t;
using SteamLeaderboard_t = uint64_t;
using SteamLeaderboardEntries_t = uint64_t;
inline constexpr SteamAPICall_t k_uAPICallInvalid = 0;

enum EResult : int32_t {
    k_EResultOK = 1,
    k_EResultFail = 2,
    k_EResultInvalidParam = 8,
    k_EResultBusy = 10,
    k_EResultIOFailure = 37,
};
// "k_EResultOK", ...: the name the log lines give a result.
std::string EResultName(EResult result);

enum ELeaderboardSortMethod : int32_t {
    k_ELeaderboardSortMethodNone = 0,
    k_ELeaderboardSortMethodAscending = 1,
    k_ELeaderboardSortMethodDescending = 2,
};
enum ELeaderboardDisplayType : int32_t {
    k_ELeaderboardDisplayTypeNone = 0,
    k_ELeaderboardDisplayTypeNumeric = 1,
    k_ELeaderboardDisplayTypeTimeSeconds = 2,
    k_ELeaderboardDisplayTypeTimeMilliSeconds = 3,
};
enum ELeaderboardDataRequest : int32_t {
    k_ELeaderboardDataRequestGlobal = 0,
    k_ELeaderboardDataRequestGlobalAroundUser = 1,
    k_ELeaderboardDataRequestFriends = 2,
    k_ELeaderboardDataRequestUsers = 3,
};
enum ELeaderboardUploadScoreMethod : int32_t {
    k_ELeaderboardUploadScoreMethodNone = 0,
    k_ELeaderboardUploadScoreMethodKeepBest = 1,
    k_ELeaderboardUploadScoreMethodForceUpdate = 2,
};

struct LeaderboardEntry_t {
    CSteamID m_steamIDUser = 0;
    int32_t m_nGlobalRank = 0;
    int32_t m_nScore = 0;
    int32_t m_cDetails = 0;
    uint64_t m_hUGC = 0;
};
struct LeaderboardFindResult_t {
    SteamLeaderboard_t m_hSteamLeaderboard = 0;
    uint8_t m_bLeaderboardFound = 0;
};
struct LeaderboardScoresDownloaded_t {
    SteamLeaderboard_t m_hSteamLeaderboard = 0;
    SteamLeaderboardEntries_t m_hSteamLeaderboardEntries = 0;
    int32_t m_cEntryCount = 0;
};
struct LeaderboardScoreUploaded_t {
    uint8_t m_bSuccess = 0;
    SteamLeaderboard_t m_hSteamLeaderboard = 0;
    int32_t m_nScore = 0;
    uint8_t m_bScoreChanged = 0;
    int32_t m_nGlobalRankNew = 0;
    int32_t m_nGlobalRankPrevious = 0;
};
struct UserStatsReceived_t {
    uint64_t m_nGameID = 0;
    EResult m_eResult = k_EResultOK;
    CSteamID m_steamIDUser = 0;
};
struct UserStatsStored_t {
    uint64_t m_nGameID = 0;
    EResult m_eResult = k_EResultOK;
};

template <class Result>
using SteamCallResultHandler = std::function<void(const Result& result, bool ioFailure)>;
using SteamAPIWarningMessageHook_t = std::function<void(int severity, const char* text)>;

class SteamworksPort {
public:
    virtual ~SteamworksPort() = default;

    // Start-up: the interface's struct packing, the libraries' versions, the client library.
    virtual bool PacksizeTest() = 0;
    virtual bool DllCheckTest() = 0;
    // The text of the not-found error when the client library cannot be loaded.
    virtual std::optional<std::string> LoadClientLibrary() = 0;
    virtual bool SteamAPI_Init() = 0;
    virtual void SteamAPI_RunCallbacks() = 0;
    virtual void SteamAPI_Shutdown() = 0;
    virtual void SetWarningMessageHook(SteamAPIWarningMessageHook_t hook) = 0;
    virtual uint32_t GetAppID() = 0;

    // SteamUser and SteamFriends.
    virtual CSteamID GetSteamID() = 0;
    virtual std::string GetFriendPersonaName(CSteamID user) = 0;

    // SteamUserStats: leaderboards.
    virtual SteamAPICall_t FindOrCreateLeaderboard(const std::string& name, ELeaderboardSortMethod sortMethod,
                                                   ELeaderboardDisplayType displayType) = 0;
    virtual std::string GetLeaderboardName(SteamLeaderboard_t leaderboard) = 0;
    virtual SteamAPICall_t DownloadLeaderboardEntries(SteamLeaderboard_t leaderboard, ELeaderboardDataRequest request,
                                                      int rangeStart, int rangeEnd) = 0;
    virtual SteamAPICall_t DownloadLeaderboardEntriesForUsers(SteamLeaderboard_t leaderboard,
                                                              const std::vector<CSteamID>& users) = 0;
    virtual bool GetDownloadedLeaderboardEntry(SteamLeaderboardEntries_t entries, int index,
                                               LeaderboardEntry_t& entry) = 0;
    virtual SteamAPICall_t UploadLeaderboardScore(SteamLeaderboard_t leaderboard,
                                                  ELeaderboardUploadScoreMethod method, int32_t score) = 0;

    // SteamUserStats: the user's statistics and achievements.
    virtual bool RequestCurrentStats() = 0;
    virtual bool GetAchievement(const std::string& name, bool& achieved) = 0;
    virtual std::string GetAchievementDisplayAttribute(const std::string& name, const std::string& key) = 0;
    virtual bool SetAchievement(const std::string& name) = 0;
    virtual bool StoreStats() = 0;
    virtual bool ResetAllStats(bool achievementsToo) = 0;

    // Where answers go: a call's result to the one handler set for that call, the callbacks to
    // every handler registered for their kind.
    virtual void SetCallResult(SteamAPICall_t call, SteamCallResultHandler<LeaderboardFindResult_t> handler) = 0;
    virtual void SetCallResult(SteamAPICall_t call, SteamCallResultHandler<LeaderboardScoresDownloaded_t> handler) = 0;
    virtual void SetCallResult(SteamAPICall_t call, SteamCallResultHandler<LeaderboardScoreUploaded_t> handler) = 0;
    virtual void CancelCallResult(SteamAPICall_t call) = 0;
    virtual void RegisterCallback(std::function<void(const UserStatsReceived_t&)> handler) = 0;
    virtual void RegisterCallback(std::function<void(const UserStatsStored_t&)> handler) = 0;
};
