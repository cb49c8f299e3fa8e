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

}  // namespace app
