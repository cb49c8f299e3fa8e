#include "app/platform_services.h"

#include <gtest/gtest.h>

#include "engine/device/device_services.h"
#include "platform/headless/headless_device_services.h"

namespace {

// Only Android builds ask the device about its user-interface mode; the television flavour is a
// television whatever the device says, and every other flavour never is.
TEST(PlatformServices, TheTelevisionAnswerComesFromTheFlavour) {
    struct Case {
        PlatformFlavour flavour;
        bool deviceIsTelevision;
        bool television;
    };
    const Case cases[] = {
        {PlatformFlavour::AndroidTv, false, true}, {PlatformFlavour::Android, true, true},
        {PlatformFlavour::Android, false, false},  {PlatformFlavour::Desktop, true, false},
        {PlatformFlavour::Console, true, false},   {PlatformFlavour::Ios, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PlatformFlavourName(c.flavour));
        engine::HeadlessDeviceServices device;
        device.SetTelevision(c.deviceIsTelevision);
        const ServiceContext services = app::MakePlatformServices(c.flavour, device);
        EXPECT_EQ(services.television, c.television);
        EXPECT_EQ(services.display, static_cast<engine::DisplayService*>(&device));
        EXPECT_EQ(services.quit, static_cast<engine::QuitService*>(&device));
    }
}

}  // namespace
