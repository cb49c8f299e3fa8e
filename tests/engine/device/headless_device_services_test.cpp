#include "platform/headless/headless_device_services.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

class HeadlessDeviceServicesTest : public ::testing::Test {
protected:
    HeadlessDeviceServicesTest() {
        Log::SetSink([this](Log::Level, const std::string& line) { logLines.push_back(line); });
    }
    // The sink captures this, so it is removed before logLines is destroyed; a later log call
    // would otherwise write into a dead fixture.
    ~HeadlessDeviceServicesTest() override { Log::SetSink({}); }

    HeadlessDeviceServices device;
    std::vector<std::string> logLines;
};

TEST_F(HeadlessDeviceServicesTest, ShareGoesToClipboardAndLog) {
    EXPECT_EQ(device.LastSharedText(), "");
    device.Share("I climbed 120 m");
    EXPECT_EQ(device.LastSharedText(), "I climbed 120 m");
    EXPECT_EQ(device.ClipboardText(), "I climbed 120 m");
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("I climbed 120 m"), std::string::npos);
}

TEST_F(HeadlessDeviceServicesTest, RefusesAddressesThatAreNotWebPages) {
    EXPECT_TRUE(device.OpenUrl("https://example.com/privacy"));
    EXPECT_FALSE(device.OpenUrl("file:///etc/passwd"));
    EXPECT_EQ(device.OpenedUrls(), std::vector<std::string>{"https://example.com/privacy"});
    EXPECT_EQ(device.RefusedUrls(), std::vector<std::string>{"file:///etc/passwd"});
    // One line for two calls: the refused address is logged, the accepted one is not.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("file:///etc/passwd"), std::string::npos);
}

TEST_F(HeadlessDeviceServicesTest, RecordsRequestsAndReportsWhatItIsTold) {
    device.Vibrate(0.25f);
    device.VibrateGamepad(0.5f, 0.75f, 1.0f);
    using Vibration = HeadlessDeviceServices::Vibration;
    // A plain Vibrate is recorded as full strength on both motors, with the flag false.
    EXPECT_EQ(device.Vibrations(), (std::vector<Vibration>{{false, 1.0f, 1.0f, 0.25f}, {true, 0.5f, 0.75f, 1.0f}}));

    EXPECT_FALSE(device.QuitRequested());
    device.Quit();
    EXPECT_TRUE(device.QuitRequested());

    device.SetSystemLanguage("zh_TW");
    device.SetTelevision(true);
    EXPECT_EQ(device.SystemLanguage(), "zh_TW");
    EXPECT_TRUE(device.IsTelevision());
}

TEST_F(HeadlessDeviceServicesTest, ResolutionListIsSmallestFirstAndApplies) {
    auto modes = device.AvailableResolutions();
    ASSERT_GE(modes.size(), 2u);
    EXPECT_LT(modes.front().width, modes.back().width);
    EXPECT_EQ(device.CurrentResolution(), modes.back());

    // The smallest mode differs from the current one, so the change is visible.
    device.SetResolution(modes.front().width, modes.front().height, true);
    EXPECT_EQ(device.CurrentResolution(), modes.front());
    EXPECT_TRUE(device.IsFullscreen());
    device.SetFullscreen(false);
    EXPECT_FALSE(device.IsFullscreen());
}

}  // namespace
}  // namespace engine
