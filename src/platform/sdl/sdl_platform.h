#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/sdl/window_options.h"

namespace engine {

class AudioDevice;
class DeviceServices;
class DrawBackend;
class InputSource;

// Everything a windowed run needs from SDL behind a header free of SDL, so that the app
// never includes it: the window with its renderer backend, the event pump and the device
// services. The audio device is handed out for the engine's audio system to own.
class SdlPlatform {
public:
    struct Options {
        WindowOptions window;
        // Empty: the language the system reports.
        std::string systemLanguage;
    };

    // Null, with the reason in `error`, when there is no window to be had.
    static std::unique_ptr<SdlPlatform> Open(const Options& options, std::string& error);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    DrawBackend& Backend();
    InputSource& Input();
    DeviceServices& Device();
    glm::ivec2 DrawableSize() const;
    // False while the window is hidden or minimised.
    bool WindowShown() const;
    // Sleeps until an event arrives (it stays queued for the next poll) or the time is up.
    void WaitForEvent(int milliseconds) const;
    glm::ivec2 WindowSize() const;
    std::unique_ptr<AudioDevice> MakeAudioDevice() const;

private:
    struct Parts;
    explicit SdlPlatform(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts;
};

}  // namespace engine
