/*
 * Carries out device requests in memory only: vibrations, shared texts and web addresses are
 * recorded in lists, and the screen mode is just a stored value.
 */
#include "platform/headless/headless_device_services.h"

#include "engine/device/web_address.h"

namespace engine {

// `current` copies the last mode, 1920 by 1080, so `resolutions` must be declared before it in the
// class.
HeadlessDeviceServices::HeadlessDeviceServices()
    : resolutions{{1280, 720, 60}, {1600, 900, 60}, {1920, 1080, 60}}, current(resolutions.back()) {}

void HeadlessDeviceServices::Vibrate(float seconds) {
    vibrations.push_back({false, 1.0f, 1.0f, seconds});
}

void HeadlessDeviceServices::VibrateGamepad(float lowStrength, float highStrength, float seconds) {
    vibrations.push_back({true, lowStrength, highStrength, seconds});
}

void HeadlessDeviceServices::Share(const std::string& text) {
    sharedTexts.push_back(text);
    clipboard = text;
    LogSharedText(text);
}

bool HeadlessDeviceServices::OpenUrl(const std::string& url) {
    // An address that WebAddress refuses is listed apart from the opened ones.
    if (!WebAddress::AllowOpening(url)) {
        refusedUrls.push_back(url);
        return false;
    }
    openedUrls.push_back(url);
    return true;
}

void HeadlessDeviceServices::SetResolution(int width, int height, bool fullscreenOn) {
    // A size not in the list keeps the present refresh rate.
    int refreshRate = current.refreshRate;
    for (const auto& mode : resolutions) {
        if (mode.width == width && mode.height == height) refreshRate = mode.refreshRate;
    }
    current = {width, height, refreshRate};
    fullscreen = fullscreenOn;
}

std::string HeadlessDeviceServices::LastSharedText() const {
    // Calling back() on an empty vector is undefined, hence the check.
    return sharedTexts.empty() ? std::string() : sharedTexts.back();
}

}  // namespace engine
