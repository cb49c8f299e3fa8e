#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "online/emulated/board_store.h"
#include "online/emulated/emulated_service.h"
#include "online/steamworks_port.h"

// The Steam client over the board store: the local profile signed in, the boards by name, their
// entries downloaded around the user, from the top, for friends or for given users, forced
// uploads, and the user's stats and achievements. Results and callbacks wait for
// SteamAPI_RunCallbacks.
class EmulatedSteam final : public SteamworksPort, private EmulatedService {
public:
    static constexpr double kLatency = 0.25;
    // Board handles are the board's number above this, so no board has handle 0.
    static constexpr SteamLeaderboard_t kFirstBoardHandle = 0x5000;

    EmulatedSteam(StoreWorker& worker, const ServiceFaults& faults, ServiceClock clock, std::string localName,
                  uint32_t appId);

    // The Steam achievements the app has registered; the game itself registers none.
    std::set<std::string, std::less<>> registeredAchievements;

    bool PacksizeTest() override { return !faults.Fails("Packsize"); }
    bool DllCheckTest() override { return !faults.Fails("DllCheck"); }
    std::optional<std::string> LoadClientLibrary() override;
    bool SteamAPI_Init() override;
    void SteamAPI_RunCallbacks() override;
    void SteamAPI_Shutdown() override;
    void SetWarningMessageHook(SteamAPIWarningMessageHook_t hook) override { warningHook = std::move(hook); }
    uint32_t GetAppID() override { return appId; }

    CSteamID GetSteamID() override { return local.steamId; }
    std::string GetFriendPersonaName(CSteamID user) override;

    SteamAPICall_t FindOrCreateLeaderboard(const std::string& name, ELeaderboardSortMethod sortMethod,
                                           ELeaderboardDisplayType displayType) override;
    std::string GetLeaderboardName(SteamLeaderboard_t leaderboard) override;
    SteamAPICall_t DownloadLeaderboardEntries(SteamLeaderboard_t leaderboard, ELeaderboardDataRequest request,
                                              int rangeStart, int rangeEnd) override;
    SteamAPICall_t DownloadLeaderboardEntriesForUsers(SteamLeaderboard_t leaderboard,
                                                      const std::vector<CSteamID>& users) override;
    bool GetDownloadedLeaderboardEntry(SteamLeaderboardEntries_t entries, int index, LeaderboardEntry_t& entry) override;
    SteamAPICall_t UploadLeaderboardScore(SteamLeaderboard_t leaderboard, ELeaderboardUploadScoreMethod method,
                                          int32_t score) override;

    bool RequestCurrentStats() override;
    bool GetAchievement(const std::string& name, bool& achieved) override;
    std::string GetAchievementDisplayAttribute(const std::string& name, const std::string& key) override;
    bool SetAchievement(const std::string& name) override;
    bool StoreStats() override;
    bool ResetAllStats(bool achievementsToo) override;

    void SetCallResult(SteamAPICall_t call, SteamCallResultHandler<LeaderboardFindResult_t> handler) override;
    void SetCallResult(SteamAPICall_t call, SteamCallResultHandler<LeaderboardScoresDownloaded_t> handler) override;
    void SetCallResult(SteamAPICall_t call, SteamCallResultHandler<LeaderboardScoreUploaded_t> handler) override;
    void CancelCallResult(SteamAPICall_t call) override { callResults.erase(call); }
    void RegisterCallback(std::function<void(const UserStatsReceived_t&)> handler) override;
    void RegisterCallback(std::function<void(const UserStatsStored_t&)> handler) override;

private:
    using Handler = std::variant<SteamCallResultHandler<LeaderboardFindResult_t>,
                                 SteamCallResultHandler<LeaderboardScoresDownloaded_t>,
                                 SteamCallResultHandler<LeaderboardScoreUploaded_t>>;

    // A call whose result comes from `query` once due; nothing when it failed (an I/O failure).
    template <class Result>
    SteamAPICall_t Call(std::string_view operation, std::function<Result(BoardStore&)> query);
    template <class Result>
    void Complete(SteamAPICall_t call, const Result& result, bool ioFailure);
    SteamAPICall_t Download(SteamLeaderboard_t leaderboard, std::function<std::vector<StoredRecord>(BoardStore&)> records);
    std::optional<LeaderboardType> BoardOf(SteamLeaderboard_t leaderboard);
    void Warn(const std::string& text);

    std::string localName;
    uint32_t appId;
    // The Steam client is signed in before the game starts: its profile is read at once.
    std::shared_future<void> localRead;
    std::shared_ptr<StoredPlayer> localProfile;
    StoredPlayer local;
    bool started = false;
    SteamAPIWarningMessageHook_t warningHook;
    std::map<CSteamID, std::string> personaNames;
    std::map<SteamLeaderboardEntries_t, std::vector<LeaderboardEntry_t>> downloaded;
    std::map<SteamAPICall_t, Handler> callResults;
    std::vector<std::function<void(const UserStatsReceived_t&)>> statsReceived;
    std::vector<std::function<void(const UserStatsStored_t&)>> statsStored;
    std::set<std::string, std::less<>> achieved;
    std::set<std::string, std::less<>> toStore;
    SteamAPICall_t nextCall = 1;
    SteamLeaderboardEntries_t nextEntries = 1;
};
