#include "app/platform_services.h"

#include "engine/device/device_services.h"

namespace app {

ServiceContext MakePlatformServices(PlatformFlavour flavour, engine::DeviceServices& device) {
    ServiceContext services = ServiceContext::OfDevice(device);
    // Only Android builds ask the device whether it is a television; the television flavour is one.
    services.television = flavour == PlatformFlavour::AndroidTv ||
                          (flavour == PlatformFlavour::Android && device.IsTelevision());
    return services;
}

// Phones and televisions sign in to Google Play; iOS and the console build the same back end
// but have no Google Play to sign in to, so their leaderboards never become ready.
std::shared_ptr<EmulatedOnlineServices> MakeOnlineServices(PlatformFlavour flavour, OnlineSetup setup) {
    EpicSettings epic = std::move(setup.epic);
    auto online = std::make_shared<EmulatedOnlineServices>(std::move(setup));
    switch (flavour) {
        case PlatformFlavour::Desktop:
            online->backEnd = LeaderboardBackEnd::Steam;
            online->steam = &online->steamClient;
            break;
        case PlatformFlavour::DesktopEpic:
            online->backEnd = LeaderboardBackEnd::Epic;
            online->eos = &online->epicOnlineServices;
            online->epic = std::move(epic);
            break;
        case PlatformFlavour::Android:
        case PlatformFlavour::AndroidTv:
            online->backEnd = LeaderboardBackEnd::GooglePlay;
            online->googlePlay = &online->googlePlayGames;
            online->social = &online->googlePlayGames;
            online->platformCallbacks.push_back(&online->googlePlayGames);
            break;
        case PlatformFlavour::Ios:
            online->backEnd = LeaderboardBackEnd::GooglePlay;
            online->social = &online->gameCenter;
            online->platformCallbacks.push_back(&online->gameCenter);
            break;
        case PlatformFlavour::Console:
            online->backEnd = LeaderboardBackEnd::GooglePlay;
            break;
    }
    return online;
}

}  // namespace app
