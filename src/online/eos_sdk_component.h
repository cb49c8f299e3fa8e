#pragma once

#include <string>
#include <vector>

#include "game/game_component.h"
#include "online/callback_guard.h"
#include "online/eos_sdk_port.h"
#include "online/online_configuration.h"

// Epic Online Services for the desktop build that uses them: creates the platform, signs the
// user in (the Epic account first, then the connect login that gives the product user), reads
// the user's name and friends, posts statistics, ticks the platform every 0.1 s (every SDK
// callback runs inside that tick) and releases it when the game ends.
class EOSSDKComponent : public GameComponent {
public:
    static constexpr float c_PlatformTickInterval = 0.1f;

    Enviro currentEnviro = Enviro::Live;
    std::vector<EnviroIds> environmentIds;
    // Developer mode: sign in through the local developer-authentication tool.
    bool PlayInEditor = false;
    std::string m_ProductName = "Product";
    std::string m_ProductVersion = "1.0";
    std::string m_ProductId;
    std::string m_ClientId;
    std::string m_ClientSecret;
    EOS_ELoginCredentialType m_LoginCredentialType = EOS_ELoginCredentialType::EOS_LCT_AccountPortal;
    std::string m_LoginCredentialId;
    std::string m_LoginCredentialToken;
    EOS_HConnect mConnectInterface = 0;
    EOS_HUserInfo mUserInfoInterface = 0;
    float m_PlatformTickTimer = 0;
    std::vector<std::string> mFriendIds;
    // What developer mode signs in with, and the command line the launcher gave.
    std::string developerCredentialName;
    std::string developerToolAddress;
    std::vector<std::string> commandLine;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void UpdateStat(const std::string& id, int amount,
                    EOS_Callback<EOS_Stats_IngestStatCompleteCallbackInfo> callback);

    void ConnectUser();
    void OnLoginCallback(const EOS_Connect_LoginCallbackInfo& data);
    void OnCreateUserCallback(const EOS_Connect_CreateUserCallbackInfo& data);
    void OnQueryUserInfoCallback(const EOS_UserInfo_QueryUserInfoCallbackInfo& data);
    void OnQueryFriendsCallback(const EOS_Friends_QueryFriendsCallbackInfo& data);
    void OnQueryExternalAccountMappingsCallback(const EOS_Connect_QueryExternalAccountMappingsCallbackInfo& data);

    // The SDK of the flavour; null without one.
    EosSdkPort* Port() const;

private:
    void ReadLoginCredentials();
    void OnAuthLogin(const EOS_Auth_LoginCallbackInfo& data);

    CallbackGuard guard;
};
