/*
 * Presents the Epic SDK's calls to the game and answers them from the board store through the
 * shared service base. One handle serves for everything: the interface getters hand the platform
 * handle back unchanged, and Live compares it with the platform created. Logins, queries and stat
 * uploads take a completion callback, while the Copy and Get calls return their answer directly,
 * so they depend on a query having completed first. The maps and the rank list are the state that
 * the two kinds of call share between them.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "online/emulated/board_store.h"
#include "online/emulated/emulated_service.h"
#include "online/eos_sdk_port.h"

// Epic Online Services over the board store: the local profile's Epic account and product
// user, its name and friends, statistics (the boards are made from them) and rank queries of
// the first 1000 records. Every completion callback waits for EOS_Platform_Tick. No token or
// secret it is given is ever kept beyond the call that needs it, logged or stored.
class EmulatedEpicOnlineServices final : public EosSdkPort, private EmulatedService {
public:
    static constexpr double kLatency = 0.25;
    // A rank query copies at most this many records, as the real service does.
    static constexpr int64_t kMostRecords = 1000;

    // The base keeps the worker and the faults by reference, so both must outlive this object; the
    // clock and the name are taken by value.
    EmulatedEpicOnlineServices(StoreWorker& worker, const ServiceFaults& faults, ServiceClock clock,
                               std::string localName);

    EOS_EResult EOS_Initialize(const EOS_InitializeOptions& options) override;
    EOS_EResult EOS_Logging_SetLogLevel(EOS_ELogCategory category, EOS_ELogLevel level) override;
    EOS_EResult EOS_Logging_SetCallback(std::function<void(const EOS_LogMessage&)> callback) override;
    EOS_HPlatform EOS_Platform_Create(const EOS_Platform_Options& options) override;
    // The getters make no check of their own. With platform 1 created, the auth handle is 1 as
    // well and Live accepts it; a zero platform gives a zero interface handle, which Live refuses.
    // There are no interface objects to release.
    EOS_HAuth EOS_Platform_GetAuthInterface(EOS_HPlatform platform) override { return platform; }
    EOS_HConnect EOS_Platform_GetConnectInterface(EOS_HPlatform platform) override { return platform; }
    EOS_HUserInfo EOS_Platform_GetUserInfoInterface(EOS_HPlatform platform) override { return platform; }
    EOS_HFriends EOS_Platform_GetFriendsInterface(EOS_HPlatform platform) override { return platform; }
    EOS_HStats EOS_Platform_GetStatsInterface(EOS_HPlatform platform) override { return platform; }
    EOS_HLeaderboards EOS_Platform_GetLeaderboardsInterface(EOS_HPlatform platform) override { return platform; }
    void EOS_Platform_Tick(EOS_HPlatform platform) override;
    void EOS_Platform_Release(EOS_HPlatform platform) override;
    EOS_EResult EOS_Shutdown() override;

    void EOS_Auth_Login(EOS_HAuth auth, const EOS_Auth_Credentials& credentials, uint32_t scopeFlags,
                        EOS_Callback<EOS_Auth_LoginCallbackInfo> completion) override;
    // The token comes back through idToken and the outcome through the return value, so look at
    // the result before reading the token.
    EOS_EResult EOS_Auth_CopyIdToken(EOS_HAuth auth, const EOS_EpicAccountId& accountId,
                                     EOS_Auth_IdToken& idToken) override;
    void EOS_Connect_Login(EOS_HConnect connect, const std::string& token, EOS_EExternalCredentialType type,
                           EOS_Callback<EOS_Connect_LoginCallbackInfo> completion) override;
    // In the Epic SDK a connect login that finds no product user answers with a continuance token.
    // Creating the user with that token is the second step of a first sign-in.
    void EOS_Connect_CreateUser(EOS_HConnect connect, const std::string& continuanceToken,
                                EOS_Callback<EOS_Connect_CreateUserCallbackInfo> completion) override;
    void EOS_Connect_QueryExternalAccountMappings(
        EOS_HConnect connect, const EOS_ProductUserId& localUserId, EOS_EExternalAccountType accountType,
        const std::vector<std::string>& externalAccountIds,
        EOS_Callback<EOS_Connect_QueryExternalAccountMappingsCallbackInfo> completion) override;
    // The SDK splits this in two: the query fetches mappings and this call reads one that was
    // fetched, so it belongs in or after the query's completion.
    EOS_ProductUserId EOS_Connect_GetExternalAccountMapping(EOS_HConnect connect, const EOS_ProductUserId& localUserId,
                                                            EOS_EExternalAccountType accountType,
                                                            const std::string& externalAccountId) override;
    void EOS_UserInfo_QueryUserInfo(EOS_HUserInfo userInfo, const EOS_EpicAccountId& localUserId,
                                    const EOS_EpicAccountId& targetUserId,
                                    EOS_Callback<EOS_UserInfo_QueryUserInfoCallbackInfo> completion) override;
    // An empty optional says there is nothing to copy, where the SDK itself would give a result
    // code.
    std::optional<EOS_UserInfo> EOS_UserInfo_CopyUserInfo(EOS_HUserInfo userInfo, const EOS_EpicAccountId& localUserId,
                                                          const EOS_EpicAccountId& targetUserId) override;
    void EOS_Friends_QueryFriends(EOS_HFriends friends, const EOS_EpicAccountId& localUserId,
                                  EOS_Callback<EOS_Friends_QueryFriendsCallbackInfo> completion) override;
    int32_t EOS_Friends_GetFriendsCount(EOS_HFriends friends, const EOS_EpicAccountId& localUserId) override;
    // SDK indexes run from 0 to the friends count minus one, so take the count and the entries
    // from the same completed query.
    EOS_EpicAccountId EOS_Friends_GetFriendAtIndex(EOS_HFriends friends, const EOS_EpicAccountId& localUserId,
                                                   int32_t index) override;
    void EOS_Stats_IngestStat(EOS_HStats stats, const EOS_ProductUserId& localUserId,
                              const EOS_ProductUserId& targetUserId, const std::vector<EOS_Stats_IngestData>& data,
                              EOS_Callback<EOS_Stats_IngestStatCompleteCallbackInfo> completion) override;
    void EOS_Leaderboards_QueryLeaderboardRanks(
        EOS_HLeaderboards leaderboards, const std::string& leaderboardId, const EOS_ProductUserId& localUserId,
        EOS_Callback<EOS_Leaderboards_OnQueryLeaderboardRanksCompleteCallbackInfo> completion) override;
    // Neither this call nor the two copies below name a leaderboard, and there is a single rank
    // list. Copy what is needed from one query before starting a query for another board.
    uint32_t EOS_Leaderboards_GetLeaderboardRecordCount(EOS_HLeaderboards leaderboards) override;
    EOS_EResult EOS_Leaderboards_CopyLeaderboardRecordByIndex(EOS_HLeaderboards leaderboards, uint32_t index,
                                                              EOS_Leaderboards_LeaderboardRecord& record) override;
    EOS_EResult EOS_Leaderboards_CopyLeaderboardRecordByUserId(EOS_HLeaderboards leaderboards,
                                                               const EOS_ProductUserId& userId,
                                                               EOS_Leaderboards_LeaderboardRecord& record) override;

private:
    // The two ids of one person. Auth, user info and friends calls take the Epic account; connect,
    // stats and leaderboard calls take the product user. Passing on a result from one group to the
    // other needs both.
    struct SignedIn {
        EOS_EpicAccountId account;
        EOS_ProductUserId productUser;
    };

    // An answer with no store behind it (a refused call), late like every other.
    template <class Info>
    void Refuse(EOS_Callback<Info> completion, EOS_EResult result);
    void Log(const std::string& category, const std::string& message);
    // The test against zero matters because created is zero while no platform exists; without it a
    // null handle would count as live.
    bool Live(EOS_HPlatform platform) const { return platform != 0 && platform == created; }

    std::string localName;
    bool initialized = false;
    EOS_HPlatform created = 0;
    // Starts at 1 so that the first handle given out differs from the zero that means no platform.
    EOS_HPlatform nextPlatform = 1;
    // Empty until a callback is set, so test it before use: calling an empty std::function throws.
    std::function<void(const EOS_LogMessage&)> logCallback;
    EOS_ELogLevel logLevel = EOS_ELogLevel::EOS_LOG_Info;
    // The id token of the signed-in account: only the connect login reads it.
    std::map<EOS_EpicAccountId, std::string> idTokens;
    std::map<std::string, EOS_EpicAccountId> continuances;
    std::map<EOS_EpicAccountId, std::string> displayNames;
    // Kept as a vector because friends are read by index and need a stable order between the count
    // and the reads.
    std::map<EOS_EpicAccountId, std::vector<EOS_EpicAccountId>> friendLists;
    std::map<std::string, EOS_ProductUserId> mappings;
    std::vector<EOS_Leaderboards_LeaderboardRecord> ranks;
    uint64_t nextToken = 1;
};
