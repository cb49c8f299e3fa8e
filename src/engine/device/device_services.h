#pragma once

#include <string>
#include <vector>

#include "engine/device/display_resolution.h"

namespace engine {

// What the game asks of the device it runs on. Calls come from the frame thread.
class DeviceServices {
public:
    // Frame rate that lets the platform decide (with vertical sync, the display's).
    static constexpr int kPlatformDefaultFrameRate = -1;

    virtual ~DeviceServices() = default;

    // The device's standard vibration; gamepad rumble where there is no phone.
    virtual void Vibrate(float seconds) = 0;
    // Strengths from 0 to 1 for the low- and high-frequency motors of gamepad one.
    virtual void VibrateGamepad(float lowStrength, float highStrength, float seconds) = 0;
    virtual bool SupportsVibration() const = 0;

    virtual void Share(const std::string& text) = 0;
    // Only http:// and https:// addresses are opened; anything else is refused with a log line.
    virtual bool OpenUrl(const std::string& url) = 0;

    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;

    // Every mode of the screen, smallest first.
    virtual std::vector<DisplayResolution> AvailableResolutions() const = 0;
    virtual DisplayResolution CurrentResolution() const = 0;
    virtual void SetResolution(int width, int height, bool fullscreen) = 0;
    virtual void SetFullscreen(bool fullscreen) = 0;
    virtual bool IsFullscreen() const = 0;
    virtual void SetVSync(bool on) = 0;
    virtual bool VSync() const = 0;
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
    virtual int TargetFrameRate() const = 0;

    // ISO 639 code with an optional region, as "ko", "de", "zh_CN" or "zh_TW"; empty when unknown.
    virtual std::string SystemLanguage() const = 0;
    virtual bool IsTelevision() const = 0;

    virtual std::string ClipboardText() const = 0;
    virtual void SetClipboardText(const std::string& text) = 0;

protected:
    // Desktops have no share sheet: the text is logged so that it is never lost.
    static void LogSharedText(const std::string& text);
};

}  // namespace engine
