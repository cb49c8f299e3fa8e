/*
 * Puts the SDK behind an abstract class with plain C++ types, so that game code can run against
 * any implementation of it. Calls follow one pattern: initialize, create a platform, fetch an
 * interface handle from it, start an operation with a completion, and tick until the completion
 * runs. Query answers carry little more than a result and ids; the data itself is then read with
 * the matching Get or Copy call. Two kinds of user id run through it: the Epic account id from the
 * Auth login and the product user id from the Connect login.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the Epic Online Services back end reaches of the SDK, and nothing more: the entries its
// description lists, under their published names. Every completion callback runs inside
// EOS_Platform_Tick, on the thread that ticks.

enum class EOS_EResult : int32_t {
    // The entries after this one count up by position, to 11 for EOS_UnexpectedError, so one added
    // in the middle renumbers those that follow. A new entry also needs a case in
    // EOS_EResult_ToString.
    EOS_Success = 0,
    EOS_NoConnection,
    EOS_InvalidCredentials,
    EOS_InvalidUser,
    EOS_InvalidAuth,
    EOS_AccessDenied,
    EOS_InvalidParameters,
    EOS_NotConfigured,
    EOS_AlreadyConfigured,
    EOS_NotFound,
    EOS_OperationWillRetry,
    EOS_UnexpectedError,
};
// "EOS_Success", ...: the name the log lines give a result.
const char* EOS_EResult_ToString(EOS_EResult result);
// False only for a result that says the SDK will try again by itself.
bool EOS_EResult_IsOperationComplete(EOS_EResult result);

// Ids are the SDK's text forms; empty is no id.
using EOS_EpicAccountId = std::string;
using EOS_ProductUserId = std::string;

// The type decides how the SDK reads Id and Token in EOS_Auth_Credentials.
enum class EOS_ELoginCredentialType : int32_t {
    EOS_LCT_Password = 0,
    EOS_LCT_ExchangeCode = 1,
    EOS_LCT_PersistentAuth = 2,
    EOS_LCT_DeviceCode = 3,
    EOS_LCT_Developer = 4,
    EOS_LCT_RefreshToken = 5,
    EOS_LCT_AccountPortal = 6,
};
// Tells the connect login that its token is the JsonWebToken from EOS_Auth_CopyIdToken.
enum class EOS_EExternalCredentialType : int32_t { EOS_ECT_EPIC_ID_TOKEN = 16 };
enum class EOS_EExternalAccountType : int32_t { EOS_EAT_EPIC = 0 };
// A higher level lets more messages through, and EOS_LOG_VeryVerbose lets through the most.
enum class EOS_ELogLevel : int32_t { EOS_LOG_Off = 0, EOS_LOG_Error = 200, EOS_LOG_Info = 400, EOS_LOG_VeryVerbose = 700 };
enum class EOS_ELogCategory : int32_t { EOS_LC_ALL_CATEGORIES = 0x7fffffff };
// Scopes of the Epic account login.
enum EOS_EAuthScopeFlags : uint32_t {
    // Each scope is one bit, so they combine with OR: the three together are 0x1 | 0x2 | 0x4 =
    // 0x7, passed as scopeFlags.
    EOS_AS_BasicProfile = 0x1,
    EOS_AS_FriendsList = 0x2,
    EOS_AS_Presence = 0x4,
};

// The platform and its interfaces; 0 is none.
using EOS_HPlatform = uint64_t;
using EOS_HAuth = uint64_t;
using EOS_HConnect = uint64_t;
using EOS_HUserInfo = uint64_t;
using EOS_HFriends = uint64_t;
using EOS_HStats = uint64_t;
using EOS_HLeaderboards = uint64_t;

// Given once, before any other call to the SDK.
struct EOS_InitializeOptions {
    std::string ProductName;
    std::string ProductVersion;
};
struct EOS_Platform_ClientCredentials {
    std::string ClientId;
    std::string ClientSecret;
};
struct EOS_Platform_Options {
    std::string ProductId;
    // Sandbox and deployment belong together; the component takes both from the same EnviroIds
    // entry.
    std::string SandboxId;
    std::string DeploymentId;
    EOS_Platform_ClientCredentials ClientCredentials;
};
struct EOS_LogMessage {
    std::string Category;
    std::string Message;
    EOS_ELogLevel Level = EOS_ELogLevel::EOS_LOG_Info;
};

// What the texts hold depends on Type. For EOS_LCT_Developer, Id is the address of the developer
// tool and Token the name of the credential stored in it.
struct EOS_Auth_Credentials {
    std::string Id;
    std::string Token;
    EOS_ELoginCredentialType Type = EOS_ELoginCredentialType::EOS_LCT_AccountPortal;
};
struct EOS_Auth_LoginCallbackInfo {
    // Success is the default here and in the other callback structs, so an implementation must set
    // the code on every failure.
    EOS_EResult ResultCode = EOS_EResult::EOS_Success;
    EOS_EpicAccountId LocalUserId;
};
// Filled by EOS_Auth_CopyIdToken; to be read after that call has returned success.
struct EOS_Auth_IdToken {
    EOS_EpicAccountId AccountId;
    std::string JsonWebToken;
};
struct EOS_Connect_LoginCallbackInfo {
    EOS_EResult ResultCode = EOS_EResult::EOS_Success;
    // A product user id, not the Epic account id of the Auth login. Both are std::string
    // underneath, so the compiler does not notice when one is passed for the other.
    EOS_ProductUserId LocalUserId;
    // Given with EOS_InvalidUser: what EOS_Connect_CreateUser takes to make the product user.
    std::string ContinuanceToken;
};
struct EOS_Connect_CreateUserCallbackInfo {
    EOS_EResult ResultCode = EOS_EResult::EOS_Success;
    EOS_ProductUserId LocalUserId;
};
// Says that the data has arrived but does not hold it; the name comes from
// EOS_UserInfo_CopyUserInfo.
struct EOS_UserInfo_QueryUserInfoCallbackInfo {
    EOS_EResult ResultCode = EOS_EResult::EOS_Success;
    EOS_EpicAccountId LocalUserId;
    EOS_EpicAccountId TargetUserId;
};
struct EOS_UserInfo {
    EOS_EpicAccountId UserId;
    std::string DisplayName;
};
// After a success the list can be read with EOS_Friends_GetFriendsCount and
// EOS_Friends_GetFriendAtIndex.
struct EOS_Friends_QueryFriendsCallbackInfo {
    EOS_EResult ResultCode = EOS_EResult::EOS_Success;
    EOS_EpicAccountId LocalUserId;
};
// Holds no mappings: each one is asked for by external account id afterwards, so the caller must
// keep the ids it queried.
struct EOS_Connect_QueryExternalAccountMappingsCallbackInfo {
    EOS_EResult ResultCode = EOS_EResult::EOS_Success;
    EOS_ProductUserId LocalUserId;
};
struct EOS_Stats_IngestData {
    std::string StatName;
    // An amount to report, not necessarily the new total: how it combines with the stored value is
    // set by the statistic's definition in the service.
    int32_t IngestAmount = 0;
};
struct EOS_Stats_IngestStatCompleteCallbackInfo {
    EOS_EResult ResultCode = EOS_EResult::EOS_Success;
    EOS_ProductUserId LocalUserId;
    EOS_ProductUserId TargetUserId;
};
// Announces that the ranks are loaded; the records are read with the count and copy calls at the
// end of EosSdkPort.
struct EOS_Leaderboards_OnQueryLeaderboardRanksCompleteCallbackInfo {
    EOS_EResult ResultCode = EOS_EResult::EOS_Success;
    std::string LeaderboardId;
};
struct EOS_Leaderboards_LeaderboardRecord {
    EOS_ProductUserId UserId;
    uint32_t Rank = 0;
    int32_t Score = 0;
    std::string UserDisplayName;
};

// May be empty: UpdateStat passes null when its caller wants no answer. Calling an empty
// std::function throws std::bad_function_call, so test it first.
template <class Info>
using EOS_Callback = std::function<void(const Info& data)>;

// The seam between the game and the SDK. Handles are plain numbers that belong to the platform
// they came from and lose their meaning once it is released.
class EosSdkPort {
public:
    // Virtual so that an implementation can be deleted through a pointer to this class.
    virtual ~EosSdkPort() = default;

    virtual EOS_EResult EOS_Initialize(const EOS_InitializeOptions& options) = 0;
    virtual EOS_EResult EOS_Logging_SetLogLevel(EOS_ELogCategory category, EOS_ELogLevel level) = 0;
    virtual EOS_EResult EOS_Logging_SetCallback(std::function<void(const EOS_LogMessage&)> callback) = 0;
    // Returns 0 when no platform could be made; callers must check before using the handle.
    virtual EOS_HPlatform EOS_Platform_Create(const EOS_Platform_Options& options) = 0;
    virtual EOS_HAuth EOS_Platform_GetAuthInterface(EOS_HPlatform platform) = 0;
    virtual EOS_HConnect EOS_Platform_GetConnectInterface(EOS_HPlatform platform) = 0;
    virtual EOS_HUserInfo EOS_Platform_GetUserInfoInterface(EOS_HPlatform platform) = 0;
    virtual EOS_HFriends EOS_Platform_GetFriendsInterface(EOS_HPlatform platform) = 0;
    virtual EOS_HStats EOS_Platform_GetStatsInterface(EOS_HPlatform platform) = 0;
    virtual EOS_HLeaderboards EOS_Platform_GetLeaderboardsInterface(EOS_HPlatform platform) = 0;
    // Drives all pending work. While nobody calls it, no completion runs and a login stays
    // unanswered.
    virtual void EOS_Platform_Tick(EOS_HPlatform platform) = 0;
    // Comes before EOS_Shutdown, and the handle must not be ticked afterwards.
    virtual void EOS_Platform_Release(EOS_HPlatform platform) = 0;
    virtual EOS_EResult EOS_Shutdown() = 0;

    virtual void EOS_Auth_Login(EOS_HAuth auth, const EOS_Auth_Credentials& credentials, uint32_t scopeFlags,
                                EOS_Callback<EOS_Auth_LoginCallbackInfo> completion) = 0;
    // Works at once, without a completion, and needs an account that has already logged in through
    // EOS_Auth_Login.
    virtual EOS_EResult EOS_Auth_CopyIdToken(EOS_HAuth auth, const EOS_EpicAccountId& accountId,
                                             EOS_Auth_IdToken& idToken) = 0;

    virtual void EOS_Connect_Login(EOS_HConnect connect, const std::string& token, EOS_EExternalCredentialType type,
                                   EOS_Callback<EOS_Connect_LoginCallbackInfo> completion) = 0;
    // Takes the token from a connect login that ended in EOS_InvalidUser.
    virtual void EOS_Connect_CreateUser(EOS_HConnect connect, const std::string& continuanceToken,
                                        EOS_Callback<EOS_Connect_CreateUserCallbackInfo> completion) = 0;
    // Loads the mappings of all the given accounts in one request;
    // EOS_Connect_GetExternalAccountMapping then looks them up one by one.
    virtual void EOS_Connect_QueryExternalAccountMappings(
        EOS_HConnect connect, const EOS_ProductUserId& localUserId, EOS_EExternalAccountType accountType,
        const std::vector<std::string>& externalAccountIds,
        EOS_Callback<EOS_Connect_QueryExternalAccountMappingsCallbackInfo> completion) = 0;
    // The product user mapped to an external account; empty when none is.
    virtual EOS_ProductUserId EOS_Connect_GetExternalAccountMapping(EOS_HConnect connect,
                                                                    const EOS_ProductUserId& localUserId,
                                                                    EOS_EExternalAccountType accountType,
                                                                    const std::string& externalAccountId) = 0;

    virtual void EOS_UserInfo_QueryUserInfo(EOS_HUserInfo userInfo, const EOS_EpicAccountId& localUserId,
                                            const EOS_EpicAccountId& targetUserId,
                                            EOS_Callback<EOS_UserInfo_QueryUserInfoCallbackInfo> completion) = 0;
    // Reads what an earlier successful query loaded; nullopt when there is nothing to copy.
    virtual std::optional<EOS_UserInfo> EOS_UserInfo_CopyUserInfo(EOS_HUserInfo userInfo,
                                                                  const EOS_EpicAccountId& localUserId,
                                                                  const EOS_EpicAccountId& targetUserId) = 0;

    virtual void EOS_Friends_QueryFriends(EOS_HFriends friends, const EOS_EpicAccountId& localUserId,
                                          EOS_Callback<EOS_Friends_QueryFriendsCallbackInfo> completion) = 0;
    // Valid indexes for EOS_Friends_GetFriendAtIndex run from 0 to this count less one, so a count
    // of 3 allows 0, 1 and 2.
    virtual int32_t EOS_Friends_GetFriendsCount(EOS_HFriends friends, const EOS_EpicAccountId& localUserId) = 0;
    virtual EOS_EpicAccountId EOS_Friends_GetFriendAtIndex(EOS_HFriends friends, const EOS_EpicAccountId& localUserId,
                                                           int32_t index) = 0;

    // Takes a list, so one request can carry several statistics; UpdateStat sends a single one.
    virtual void EOS_Stats_IngestStat(EOS_HStats stats, const EOS_ProductUserId& localUserId,
                                      const EOS_ProductUserId& targetUserId, const std::vector<EOS_Stats_IngestData>& data,
                                      EOS_Callback<EOS_Stats_IngestStatCompleteCallbackInfo> completion) = 0;

    virtual void EOS_Leaderboards_QueryLeaderboardRanks(
        EOS_HLeaderboards leaderboards, const std::string& leaderboardId, const EOS_ProductUserId& localUserId,
        EOS_Callback<EOS_Leaderboards_OnQueryLeaderboardRanksCompleteCallbackInfo> completion) = 0;
    // Counts the records the last rank query loaded, so it is meaningful after that query has
    // completed.
    virtual uint32_t EOS_Leaderboards_GetLeaderboardRecordCount(EOS_HLeaderboards leaderboards) = 0;
    virtual EOS_EResult EOS_Leaderboards_CopyLeaderboardRecordByIndex(EOS_HLeaderboards leaderboards, uint32_t index,
                                                                      EOS_Leaderboards_LeaderboardRecord& record) = 0;
    // Finds one user's record without walking the indexes; check the result before reading the
    // record, as a user may have none.
    virtual EOS_EResult EOS_Leaderboards_CopyLeaderboardRecordByUserId(EOS_HLeaderboards leaderboards,
                                                                       const EOS_ProductUserId& userId,
                                                                       EOS_Leaderboards_LeaderboardRecord& record) = 0;
};
