/*
 * Turns device requests into SDL calls and SDL's answers into the engine's own types. Two fields
 * steer the paths: window, which may be null, and noScreen, fixed at construction, under which
 * full screen is only remembered. Both vibration calls share one controller that is opened when
 * first needed, and SetResolution goes through SetFullscreen on every path that has a window.
 * Where SDL reports that a request failed, a warning with its reason is logged and the run goes
 * on.
 */
#include "platform/sdl/sdl_device_services.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/device/language_code.h"
#include "engine/device/web_address.h"
#include "platform/sdl/sdl_window.h"

namespace engine {

namespace {

Uint16 MotorStrength(float strength) {
    return static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
}

// Negative times become 0 before the unsigned conversion; 0.25 seconds gives 250.
Uint32 Milliseconds(float seconds) {
    return static_cast<Uint32>(std::max(seconds, 0.0f) * 1000.0f);
}

// Call it right after the failing SDL call: SDL_GetError holds only the latest message.
void LogSdlFailure(const std::string& what) { Log::Warning(what + ": " + SDL_GetError()); }

}  // namespace

SdlDeviceServices::SdlDeviceServices(SDL_Window* window, SDL_Renderer* renderer)
    : window(window), renderer(renderer), noScreen(SdlWindow::DriverHasNoScreen()) {}

SdlDeviceServices::~SdlDeviceServices() {
    if (gamepad) SDL_GameControllerClose(gamepad);
}

// Keeps the cached controller while it is attached, otherwise closes it and scans again, so a pad
// plugged in later is found on the next call. The cache is mutable because const queries such as
// SupportsVibration come through here too.
SDL_GameController* SdlDeviceServices::Gamepad() const {
    if (gamepad && SDL_GameControllerGetAttached(gamepad)) return gamepad;
    if (gamepad) SDL_GameControllerClose(gamepad);
    // Cleared before the scan, so that finding nothing returns null and not the closed handle.
    gamepad = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (!SDL_IsGameController(index)) continue;
        gamepad = SDL_GameControllerOpen(index);
        if (gamepad) break;
    }
    return gamepad;
}

void SdlDeviceServices::Vibrate(float seconds) { VibrateGamepad(1.0f, 1.0f, seconds); }

void SdlDeviceServices::VibrateGamepad(float lowStrength, float highStrength, float seconds) {
    SDL_GameController* pad = Gamepad();
    if (!pad) return;
    if (SDL_GameControllerRumble(pad, MotorStrength(lowStrength), MotorStrength(highStrength),
                                 Milliseconds(seconds)) != 0) {
        LogSdlFailure("gamepad rumble failed");
    }
}

bool SdlDeviceServices::SupportsVibration() const {
    SDL_GameController* pad = Gamepad();
    return pad && SDL_GameControllerHasRumble(pad);
}

void SdlDeviceServices::Share(const std::string& text) {
    SetClipboardText(text);
    LogSharedText(text);
}

bool SdlDeviceServices::OpenUrl(const std::string& url) {
    if (!WebAddress::AllowOpening(url)) return false;
    if (SDL_OpenURL(url.c_str()) != 0) {
        LogSdlFailure("cannot open " + url);
        return false;
    }
    return true;
}

int SdlDeviceServices::DisplayIndex() const {
    int index = window ? SDL_GetWindowDisplayIndex(window) : 0;
    return index < 0 ? 0 : index;
}

std::vector<DisplayResolution> SdlDeviceServices::AvailableResolutions() const {
    if (noScreen) return {CurrentResolution()};
    std::vector<DisplayResolution> modes;
    int display = DisplayIndex();
    // Negative on failure, which skips the loop and leaves the list empty.
    int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
        DisplayResolution resolution{mode.w, mode.h, mode.refresh_rate};
        // The same size and rate come once per pixel format.
        if (std::find(modes.begin(), modes.end(), resolution) == modes.end()) modes.push_back(resolution);
    }
    // SDL lists the largest first.
    std::reverse(modes.begin(), modes.end());
    return modes;
}

// The size comes from the window when there is one and the refresh rate from its display: a
// 1280x720 window on a 1920x1080 screen at 60 Hz gives 1280x720 at 60.
DisplayResolution SdlDeviceServices::CurrentResolution() const {
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(DisplayIndex(), &mode) != 0) mode = SDL_DisplayMode{};
    DisplayResolution resolution{mode.w, mode.h, mode.refresh_rate};
    if (window) SDL_GetWindowSize(window, &resolution.width, &resolution.height);
    return resolution;
}

void SdlDeviceServices::SetResolution(int width, int height, bool fullscreen) {
    if (!window) return;
    if (noScreen) {
        SDL_SetWindowSize(window, width, height);
        SetFullscreen(fullscreen);
        return;
    }
    if (!fullscreen) {
        // Full screen is left first so that the new size goes to the ordinary window.
        SetFullscreen(false);
        SDL_SetWindowSize(window, width, height);
        return;
    }
    // The refresh rate stays 0, which leaves the choice to SDL. If no mode can be set, full screen
    // is still entered after the warning.
    SDL_DisplayMode wanted{};
    wanted.w = width;
    wanted.h = height;
    SDL_DisplayMode closest;
    if (SDL_GetClosestDisplayMode(DisplayIndex(), &wanted, &closest) == nullptr ||
        SDL_SetWindowDisplayMode(window, &closest) != 0) {
        LogSdlFailure("no display mode " + std::to_string(width) + "x" + std::to_string(height));
    }
    SetFullscreen(true);
}

void SdlDeviceServices::SetFullscreen(bool fullscreen) {
    fullscreenWanted = fullscreen;
    if (!window || noScreen) return;
    if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN : 0) != 0) {
        LogSdlFailure(fullscreen ? "cannot enter full screen" : "cannot leave full screen");
    }
}

bool SdlDeviceServices::IsFullscreen() const {
    if (noScreen) return fullscreenWanted;
    // Asks the window and not the stored wish, so a refused switch does not show up as done.
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlDeviceServices::SetVSync(bool on) {
    vSync = on;
    if (renderer && SDL_RenderSetVSync(renderer, on ? 1 : 0) != 0) LogSdlFailure("cannot change vertical sync");
}

std::string SdlDeviceServices::SystemLanguage() const {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "";
    std::string code;
    // The list ends at an entry with a null language; the first locale that yields a code wins.
    for (SDL_Locale* locale = locales; locale->language && code.empty(); ++locale) {
        code = LanguageCode::FromParts(locale->language, locale->country ? locale->country : "");
    }
    SDL_free(locales);
    return code;
}

// A desktop is never a television; the Android flavour answers for itself.
bool SdlDeviceServices::IsTelevision() const { return false; }

std::string SdlDeviceServices::ClipboardText() const {
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    // SDL allocated the text, so it is freed here once copied; SDL_free accepts null.
    SDL_free(text);
    return copy;
}

void SdlDeviceServices::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) LogSdlFailure("cannot set the clipboard");
}

}  // namespace engine
