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

std::shared_ptr<EmulatedOnlineServices> MakeOnlineServices(PlatformFlavour flavour, OnlineSetup setup) {
    auto online = std::make_shared<EmulatedOnlineServices>(std::move(setup));
    // Until the desktop services come, every build signs in to Google Play.
    online->backEnd = LeaderboardBackEnd::GooglePlay;
    online->googlePlay = &online->googlePlayGames;
    online->platformCallbacks.push_back(&online->googlePlayGames);
    if (flavour == PlatformFlavour::Android || flavour == PlatformFlavour::AndroidTv) {
        online->social = &online->googlePlayGames;
    }
    if (flavour == PlatformFlavour::Ios) {
        online->social = &online->gameCenter;
        online->platformCallbacks.push_back(&online->gameCenter);
    }
    return online;
}

}  // namespace app
