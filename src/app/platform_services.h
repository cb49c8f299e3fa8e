#pragma once

#include "game/service_context.h"
#include "ui/platform_flavour.h"

namespace engine {
class DeviceServices;
}

namespace app {

// The services of a build of `flavour` on this device: the device's own, with the flavour's
// answers where the flavour decides (an Android television build is a television).
ServiceContext MakePlatformServices(PlatformFlavour flavour, engine::DeviceServices& device);

}  // namespace app
