#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/device/device_services.h"

namespace engine {

// Device services on SDL: gamepad rumble, clipboard, browser, locales and the
// window's display modes. Sharing puts the text on the clipboard and in the log.
// Drivers without a screen (offscreen, dummy) offer the window's own size as their one
// mode and keep full screen as a wish, so that their pictures keep the window's size.
class SdlDeviceServices : public DeviceServices {
public:
    // Either pointer may be null (no window, or an offscreen renderer); the
    // calls that need it then only keep the setting.
    SdlDeviceServices(SDL_Window* window, SDL_Renderer* renderer);
    ~SdlDeviceServices() override;
    SdlDeviceServices(const SdlDeviceServices&) = delete;
    SdlDeviceServices& operator=(const SdlDeviceServices&) = delete;

    void Vibrate(float seconds) override;
    void VibrateGamepad(float lowStrength, float highStrength, float seconds) override;
    bool SupportsVibration() const override;
    void Share(const std::string& text) override;
    bool OpenUrl(const std::string& url) override;
    void Quit() override { quitRequested = true; }
    bool QuitRequested() const override { return quitRequested; }
    std::vector<DisplayResolution> AvailableResolutions() const override;
    DisplayResolution CurrentResolution() const override;
    void SetResolution(int width, int height, bool fullscreen) override;
    void SetFullscreen(bool fullscreen) override;
    bool IsFullscreen() const override;
    void SetVSync(bool on) override;
    bool VSync() const override { return vSync; }
    void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate = framesPerSecond; }
    int TargetFrameRate() const override { return targetFrameRate; }
    std::string SystemLanguage() const override;
    bool IsTelevision() const override;
    std::string ClipboardText() const override;
    void SetClipboardText(const std::string& text) override;

private:
    // Gamepad one: the first attached game controller, opened on first use.
    SDL_GameController* Gamepad() const;
    int DisplayIndex() const;

    SDL_Window* window;
    SDL_Renderer* renderer;
    mutable SDL_GameController* gamepad = nullptr;
    const bool noScreen;
    bool fullscreenWanted = false;
    bool quitRequested = false;
    bool vSync = false;
    int targetFrameRate = kPlatformDefaultFrameRate;
};

}  // namespace engine
