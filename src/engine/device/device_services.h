#pragma once

#include <string>
#include <vector>

#include "engine/device/display_resolution.h"

namespace engine {

// The narrow services of the device the game runs on, each asked for only what it offers.
// Calls come from the frame thread.

// The screen: resolutions, full screen, vertical sync, the frame rate, and whether it is a
// television.
class DisplayService {
public:
    // Frame rate that lets the platform decide (with vertical sync, the display's).
    static constexpr int kPlatformDefaultFrameRate = -1;

    virtual ~DisplayService() = default;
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
    virtual bool IsTelevision() const = 0;
};

class HapticsService {
public:
    virtual ~HapticsService() = default;
    // The device's standard vibration; gamepad rumble where there is no phone.
    virtual void Vibrate(float seconds) = 0;
    // Strengths from 0 to 1 for the low- and high-frequency motors of gamepad one.
    virtual void VibrateGamepad(float lowStrength, float highStrength, float seconds) = 0;
    virtual bool SupportsVibration() const = 0;
};

// Sharing a text, web pages and the clipboard.
class SharingService {
public:
    virtual ~SharingService() = default;
    virtual void Share(const std::string& text) = 0;
    // Only http:// and https:// addresses are opened; anything else is refused with a log line.
    virtual bool OpenUrl(const std::string& url) = 0;
    virtual std::string ClipboardText() const = 0;
    virtual void SetClipboardText(const std::string& text) = 0;

protected:
    // Desktops have no share sheet: the text is logged so that it is never lost.
    static void LogSharedText(const std::string& text);
};

class LocaleService {
public:
    virtual ~LocaleService() = default;
    // ISO 639 code with an optional region, as "ko", "de", "zh_CN" or "zh_TW"; empty when unknown.
    virtual std::string SystemLanguage() const = 0;
};

class QuitService {
public:
    virtual ~QuitService() = default;
    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;
};

// Every service of one device, as the platform layers implement them together.
class DeviceServices : public DisplayService,
                       public HapticsService,
                       public SharingService,
                       public LocaleService,
                       public QuitService {};

}  // namespace engine
