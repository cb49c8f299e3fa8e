#pragma once

#include <string>
#include <vector>

#include "engine/device/device_services.h"

namespace engine {

// Device services of a run without a screen: every request is recorded so that
// tests and the state dump can see what the game asked for, and the platform's
// answers (language, television, resolutions) are set from outside.
class HeadlessDeviceServices : public DeviceServices {
public:
    struct Vibration {
        bool gamepad = false;  // false: the device's own vibration
        float lowStrength = 1.0f;
        float highStrength = 1.0f;
        float seconds = 0.0f;

        bool operator==(const Vibration&) const = default;
    };

    HeadlessDeviceServices();

    void Vibrate(float seconds) override;
    void VibrateGamepad(float lowStrength, float highStrength, float seconds) override;
    bool SupportsVibration() const override { return supportsVibration; }
    void Share(const std::string& text) override;
    bool OpenUrl(const std::string& url) override;
    void Quit() override { quitRequested = true; }
    bool QuitRequested() const override { return quitRequested; }
    std::vector<DisplayResolution> AvailableResolutions() const override { return resolutions; }
    DisplayResolution CurrentResolution() const override { return current; }
    void SetResolution(int width, int height, bool fullscreen) override;
    void SetFullscreen(bool on) override { fullscreen = on; }
    bool IsFullscreen() const override { return fullscreen; }
    void SetVSync(bool on) override { vSync = on; }
    bool VSync() const override { return vSync; }
    void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate = framesPerSecond; }
    int TargetFrameRate() const override { return targetFrameRate; }
    std::string SystemLanguage() const override { return systemLanguage; }
    bool IsTelevision() const override { return television; }
    std::string ClipboardText() const override { return clipboard; }
    void SetClipboardText(const std::string& text) override { clipboard = text; }

    // What the platform reports.
    void SetSystemLanguage(const std::string& code) { systemLanguage = code; }
    void SetTelevision(bool isTelevision) { television = isTelevision; }
    void SetSupportsVibration(bool supported) { supportsVibration = supported; }
    // Smallest first, like a real screen's list.
    void SetAvailableResolutions(std::vector<DisplayResolution> modes) { resolutions = std::move(modes); }

    // What the game asked for.
    const std::vector<Vibration>& Vibrations() const { return vibrations; }
    const std::vector<std::string>& SharedTexts() const { return sharedTexts; }
    // Empty when nothing was shared.
    std::string LastSharedText() const;
    const std::vector<std::string>& OpenedUrls() const { return openedUrls; }
    const std::vector<std::string>& RefusedUrls() const { return refusedUrls; }

private:
    std::vector<DisplayResolution> resolutions;
    DisplayResolution current;
    bool fullscreen = false;
    bool vSync = false;
    int targetFrameRate = kPlatformDefaultFrameRate;
    std::string systemLanguage = "en";
    bool television = false;
    bool supportsVibration = true;
    bool quitRequested = false;
    std::string clipboard;
    std::vector<Vibration> vibrations;
    std::vector<std::string> sharedTexts;
    std::vector<std::string> openedUrls;
    std::vector<std::string> refusedUrls;
};

}  // namespace engine
