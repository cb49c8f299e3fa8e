#pragma once

#include <memory>

#include "game/service_context.h"
#include "online/emulated/emulated_online_services.h"
#include "ui/platform_flavour.h"

namespace engine {
class DeviceServices;
}

namespace app {

// The services of a build of `flavour` on this device: the device's own, with the flavour's
// answers where the flavour decides (an Android television build is a television).
ServiceContext MakePlatformServices(PlatformFlavour flavour, engine::DeviceServices& device);

// The online services of a build of `flavour`, over the emulated services `setup` describes: the
// leaderboard back end (Steam on the desktop, Epic Online Services on the Epic desktop build,
// Google Play elsewhere) and where achievements are reported (Google Play on Android phones and
// televisions, the iOS service on iOS, nowhere else).
std::shared_ptr<EmulatedOnlineServices> MakeOnlineServices(PlatformFlavour flavour, OnlineSetup setup);

}  // namespace app
