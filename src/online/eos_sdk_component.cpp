/*
 * Signs the user in to Epic Online Services through a chain of callbacks and shares the result in
 * game().eos. Start creates the platform and sends the Epic account login; its answer leads to
 * ConnectUser, which trades the Epic id token for a product user and, when the account has none,
 * has one created and connects again. A successful connect login asks for the user's name and
 * friends, and the friends' Epic ids are then mapped to product user ids. The answers arrive while
 * Update ticks the platform, so the chain stands still unless the platform handle is stored.
 */
#include "online/eos_sdk_component.h"

#include <algorithm>

#include "engine/core/log.h"
#include "online/online_services.h"

namespace {

// "-AUTH_PASSWORD=" and "-epicsandboxid=" are as long: the value starts after either.
constexpr std::size_t kArgumentValueStart = 15;

// "-AUTH_PASSWORD=abc" has 18 characters and gives "abc"; the bare "-AUTH_PASSWORD=" has 15 and
// gives an empty text. The size test matters for anything shorter, where substr would throw
// std::out_of_range. The option must stand at the very start of the argument for the cut to fall
// in the right place.
std::string ValueOf(const std::string& argument) {
    return argument.size() > kArgumentValueStart ? argument.substr(kArgumentValueStart) : std::string();
}

}  // namespace

// Null both when the game has no online services and when those services carry no Epic SDK. Start
// and UpdateStat test for it; the login callbacks dereference it unchecked, so the services must
// stay in place while answers can still arrive.
EosSdkPort* EOSSDKComponent::Port() const {
    const OnlineServices* online = game().Services().online.get();
    return online ? online->eos : nullptr;
}

// The state belongs to the game and not to this component, so a flag left from an earlier run has
// to be cleared before anything reads it.
void EOSSDKComponent::Awake() { game().eos.sLoggedInAndInitialized = false; }

void EOSSDKComponent::Start() {
    EosSdkPort* port = Port();
    if (!port) {
        engine::Log::Info("UL: no Epic Online Services on this device");
        return;
    }
    // Any result but EOS_Success ends here, EOS_AlreadyConfigured included, and this Start then
    // creates no platform and sends no login.
    const EOS_EResult initialized = port->EOS_Initialize({m_ProductName, m_ProductVersion});
    if (initialized != EOS_EResult::EOS_Success) {
        engine::Log::Error(std::string("UL: Failed to initialize platform: ") + EOS_EResult_ToString(initialized));
        return;
    }
    // The SDK accepts log settings once it is initialized; setting them before the platform is
    // created lets the messages of that step through too.
    port->EOS_Logging_SetLogLevel(EOS_ELogCategory::EOS_LC_ALL_CATEGORIES, EOS_ELogLevel::EOS_LOG_VeryVerbose);
    // This lambda captures nothing, so unlike the completions below, which hold this, it does not
    // go through the guard.
    port->EOS_Logging_SetCallback([](const EOS_LogMessage& message) { engine::Log::Info(message.Message); });
    // Has to come before currentEnviro is read: the launcher's sandbox may change it.
    ReadLoginCredentials();
    const auto environment = static_cast<std::size_t>(currentEnviro);
    // The environment's number is the index, so each entry must stand at the position of its own
    // Enviro value. An index past the end gives empty ids instead of reading outside the list.
    const EnviroIds ids = environment < environmentIds.size() ? environmentIds[environment] : EnviroIds{};
    const EOS_HPlatform platform =
        port->EOS_Platform_Create({m_ProductId, ids.sandbox, ids.deployment, {m_ClientId, m_ClientSecret}});
    if (!platform) {
        engine::Log::Error("UL: Failed to create platform");
        return;
    }
    // Stored before the login is sent, because Update ticks only when it finds the handle here and
    // ConnectUser reads it from here as well.
    game().eos.s_PlatformInterface = platform;
    const EOS_Auth_Credentials credentials{m_LoginCredentialId, m_LoginCredentialToken, m_LoginCredentialType};
    port->EOS_Auth_Login(port->EOS_Platform_GetAuthInterface(platform), credentials,
                         EOS_AS_BasicProfile | EOS_AS_FriendsList | EOS_AS_Presence,
                         guard.Guard([this](const EOS_Auth_LoginCallbackInfo& data) { OnAuthLogin(data); }));
}

// Developer mode signs in through the local tool; otherwise the launcher's exchange code is
// the token, and its sandbox picks the environment (one no entry has leaves it as it was).
void EOSSDKComponent::ReadLoginCredentials() {
    // Returns before the command line is looked at, so in developer mode currentEnviro stays as it
    // was set.
    if (PlayInEditor) {
        m_LoginCredentialToken = developerCredentialName;
        m_LoginCredentialType = EOS_ELoginCredentialType::EOS_LCT_Developer;
        m_LoginCredentialId = developerToolAddress;
        return;
    }
    std::string token;
    std::string sandbox;
    // When an option is given twice, the later one wins.
    for (const std::string& argument : commandLine) {
        if (argument.find("-AUTH_PASSWORD") != std::string::npos) {
            token = ValueOf(argument);
        } else if (argument.find("-epicsandboxid") != std::string::npos) {
            sandbox = ValueOf(argument);
        }
    }
    // Compares the sandbox member of each entry. On a match the entry's environment is taken, and
    // Start then uses that value as an index into the same list.
    const auto match = std::ranges::find(environmentIds, sandbox, &EnviroIds::sandbox);
    if (match != environmentIds.end()) currentEnviro = match->environment;
    // Written even when the launcher gave no token, so a value the field held before is replaced
    // by an empty text.
    m_LoginCredentialToken = token;
    m_LoginCredentialId.clear();
}

// Second step of the sign-in. The Epic account id must be in the shared state before ConnectUser
// runs, since that is where ConnectUser looks for it.
void EOSSDKComponent::OnAuthLogin(const EOS_Auth_LoginCallbackInfo& data) {
    if (data.ResultCode == EOS_EResult::EOS_Success) {
        engine::Log::Info("UL: Login succeeded");
        game().eos.sLocalUserId = data.LocalUserId;
        engine::Log::Info("UL: EOSSDKComp::Start() invoking connect user");
        ConnectUser();
        return;
    }
    // EOS_OperationWillRetry passes without a log line: the SDK is still trying and the login is
    // not settled yet.
    if (EOS_EResult_IsOperationComplete(data.ResultCode)) {
        engine::Log::Info(std::string("UL: Login failed: ") + EOS_EResult_ToString(data.ResultCode));
    }
}

// Runs once after the Epic login and again after a product user is created, so it fetches
// everything it needs afresh from the shared state and the port.
void EOSSDKComponent::ConnectUser() {
    EosSdkPort& port = *Port();
    const EOS_HPlatform platform = game().eos.s_PlatformInterface;
    // Kept in a member because creating the user and mapping the friends use the same interface in
    // later callbacks.
    mConnectInterface = port.EOS_Platform_GetConnectInterface(platform);
    EOS_Auth_IdToken idToken;
    const EOS_HAuth auth = port.EOS_Platform_GetAuthInterface(platform);
    // Without an id token there is nothing to connect with: the chain ends here, with no log line
    // and sLoggedInAndInitialized unchanged.
    if (port.EOS_Auth_CopyIdToken(auth, game().eos.sLocalUserId, idToken) != EOS_EResult::EOS_Success) return;
    port.EOS_Connect_Login(mConnectInterface, idToken.JsonWebToken, EOS_EExternalCredentialType::EOS_ECT_EPIC_ID_TOKEN,
                           guard.Guard([this](const EOS_Connect_LoginCallbackInfo& data) { OnLoginCallback(data); }));
}

// Three ways out: no product user yet, so one is created and the login repeated; another failure,
// which ends the chain; or success, which opens the state to the rest of the game.
void EOSSDKComponent::OnLoginCallback(const EOS_Connect_LoginCallbackInfo& data) {
    EosSdkPort& port = *Port();
    if (data.ResultCode == EOS_EResult::EOS_InvalidUser) {
        // The continuance token comes with this very answer and ties the new product user to the
        // Epic account that just tried to connect.
        port.EOS_Connect_CreateUser(mConnectInterface, data.ContinuanceToken,
                                    guard.Guard([this](const EOS_Connect_CreateUserCallbackInfo& created) {
                                        OnCreateUserCallback(created);
                                    }));
        return;
    }
    if (data.ResultCode != EOS_EResult::EOS_Success) {
        engine::Log::Info("UL: failed connect user");
        return;
    }
    EOSState& eos = game().eos;
    eos.sLoggedInAndInitialized = true;
    engine::Log::Info("UL: EOSSDKComp::OnLoginCallback() set initialized true");
    eos.sProductUserId = data.LocalUserId;
    // Must be set before the query below, whose callback copies the name through this interface.
    mUserInfoInterface = port.EOS_Platform_GetUserInfoInterface(eos.s_PlatformInterface);
    // Local and target user are the same id: the user asks about himself.
    port.EOS_UserInfo_QueryUserInfo(
        mUserInfoInterface, eos.sLocalUserId, eos.sLocalUserId,
        guard.Guard([this](const EOS_UserInfo_QueryUserInfoCallbackInfo& info) { OnQueryUserInfoCallback(info); }));
    // Does not wait for the name query, so the code may not count on either answer coming first.
    port.EOS_Friends_QueryFriends(
        port.EOS_Platform_GetFriendsInterface(eos.s_PlatformInterface), eos.sLocalUserId,
        guard.Guard([this](const EOS_Friends_QueryFriendsCallbackInfo& info) { OnQueryFriendsCallback(info); }));
    engine::Log::Info("UL: successfully logged in with product id");
}

void EOSSDKComponent::OnCreateUserCallback(const EOS_Connect_CreateUserCallbackInfo& data) {
    if (data.ResultCode != EOS_EResult::EOS_Success) {
        engine::Log::Info("UL: failed creating user");
        return;
    }
    game().eos.sProductUserId = data.LocalUserId;
    // Creating the user does not log it in. The second connect login should now succeed, and that
    // is what sets the flag and starts the queries.
    ConnectUser();
    engine::Log::Info("UL: successfully created user");
}

void EOSSDKComponent::OnQueryUserInfoCallback(const EOS_UserInfo_QueryUserInfoCallbackInfo& data) {
    if (data.ResultCode != EOS_EResult::EOS_Success) return;
    EOSState& eos = game().eos;
    // The answer carries no name; it says that the SDK now holds the data, which is copied out
    // here. If the copy comes back empty, sUserName keeps its old value.
    if (const std::optional<EOS_UserInfo> info =
            Port()->EOS_UserInfo_CopyUserInfo(mUserInfoInterface, eos.sLocalUserId, eos.sLocalUserId)) {
        eos.sUserName = info->DisplayName;
    }
}

void EOSSDKComponent::OnQueryFriendsCallback(const EOS_Friends_QueryFriendsCallbackInfo& data) {
    if (data.ResultCode != EOS_EResult::EOS_Success) return;
    EosSdkPort& port = *Port();
    const EOSState& eos = game().eos;
    const EOS_HFriends friends = port.EOS_Platform_GetFriendsInterface(eos.s_PlatformInterface);
    const int32_t count = port.EOS_Friends_GetFriendsCount(friends, eos.sLocalUserId);
    // The ids stay in the member because the mapping callback walks them again later, in the same
    // order.
    mFriendIds.clear();
    for (int32_t index = 0; index < count; ++index) {
        mFriendIds.push_back(port.EOS_Friends_GetFriendAtIndex(friends, eos.sLocalUserId, index));
    }
    port.EOS_Connect_QueryExternalAccountMappings(
        mConnectInterface, eos.sProductUserId, EOS_EExternalAccountType::EOS_EAT_EPIC, mFriendIds,
        guard.Guard([this](const EOS_Connect_QueryExternalAccountMappingsCallbackInfo& info) {
            OnQueryExternalAccountMappingsCallback(info);
        }));
}

// A friend without a product user keeps a place in the list, as an empty id.
void EOSSDKComponent::OnQueryExternalAccountMappingsCallback(
    const EOS_Connect_QueryExternalAccountMappingsCallbackInfo& data) {
    if (data.ResultCode != EOS_EResult::EOS_Success) return;
    EOSState& eos = game().eos;
    // Cleared after the result check, so a failed query leaves the previous list standing. For
    // friends A, B and C where B has no product user, the new list is A's id, an empty text, C's
    // id.
    eos.sFriendsProductIds.clear();
    for (const std::string& friendId : mFriendIds) {
        eos.sFriendsProductIds.push_back(Port()->EOS_Connect_GetExternalAccountMapping(
            mConnectInterface, eos.sProductUserId, EOS_EExternalAccountType::EOS_EAT_EPIC, friendId));
    }
}

// Sends one amount for one statistic of the signed-in user. Without an SDK or a platform it
// returns at once and the callback is not called, so callers must not wait for it.
void EOSSDKComponent::UpdateStat(const std::string& id, int amount,
                                 EOS_Callback<EOS_Stats_IngestStatCompleteCallbackInfo> callback) {
    EosSdkPort* port = Port();
    const EOSState& eos = game().eos;
    if (!port || !eos.s_PlatformInterface) return;
    port->EOS_Stats_IngestStat(port->EOS_Platform_GetStatsInterface(eos.s_PlatformInterface), eos.sProductUserId,
                               eos.sProductUserId, {{id, amount}},
                               callback ? EOS_Callback<EOS_Stats_IngestStatCompleteCallbackInfo>(guard.Guard(callback))
                                        : nullptr);
}

// At most one tick a frame.
void EOSSDKComponent::Update() {
    const EOS_HPlatform platform = game().eos.s_PlatformInterface;
    if (!platform) return;
    // With frames of 0.04 s the timer reads 0.04, 0.08, 0.12, and the third frame ticks. The reset
    // to zero drops the extra 0.02, so ticks come at least 0.1 s apart and usually a little more.
    m_PlatformTickTimer += time().deltaTime;
    if (m_PlatformTickTimer < c_PlatformTickInterval) return;
    m_PlatformTickTimer = 0;
    Port()->EOS_Platform_Tick(platform);
}

// The game ends with its scene: the platform and the SDK go with it. The ids stay as they were.
void EOSSDKComponent::OnDestroy() {
    const EOS_HPlatform platform = game().eos.s_PlatformInterface;
    if (!platform) return;
    // The order matters: the platform is released while the SDK still runs. Clearing the handle
    // then makes Update and UpdateStat return early.
    Port()->EOS_Platform_Release(platform);
    game().eos.s_PlatformInterface = 0;
    Port()->EOS_Shutdown();
    engine::Log::Info("UL: the Epic Online Services platform is released");
}
