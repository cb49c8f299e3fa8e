#pragma once

#include <vector>

#include "online/epic_settings.h"
#include "online/online_configuration.h"

class BoardServerLink;
class EosSdkPort;
class GooglePlayGamesPort;
class PlatformCallbacks;
class SocialPlatform;
class SteamworksPort;

// Which back end the leaderboards manager makes.
enum class LeaderboardBackEnd { None, GooglePlay, Steam, Epic };

// The online services a build of one platform flavour has: its configured values, the back end
// the leaderboards use and the service ports behind it, and where achievements are reported.
// The app makes it from the flavour; the ports belong to whoever made it.
struct OnlineServices {
    explicit OnlineServices(OnlineConfiguration configuration) : configuration(std::move(configuration)) {}
    virtual ~OnlineServices() = default;
    OnlineServices(const OnlineServices&) = delete;
    OnlineServices& operator=(const OnlineServices&) = delete;

    const OnlineConfiguration configuration;
    LeaderboardBackEnd backEnd = LeaderboardBackEnd::None;
    // Empty where the device has no such service: a back end over it never signs in.
    GooglePlayGamesPort* googlePlay = nullptr;
    SteamworksPort* steam = nullptr;
    EosSdkPort* eos = nullptr;
    EpicSettings epic;
    // The platform's social service, for achievement reports; empty where there is none.
    SocialPlatform* social = nullptr;
    // The leaderboard server the rounds go to; empty: the boards are the services' own.
    BoardServerLink* boardServer = nullptr;
    // Dispatched once a frame, as the platform does with its services' callbacks.
    std::vector<PlatformCallbacks*> platformCallbacks;
};
