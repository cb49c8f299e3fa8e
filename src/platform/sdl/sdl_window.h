#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <SDL.h>
#include <glm/vec2.hpp>

#include "platform/sdl/window_options.h"

namespace engine {

// The game's window and its SDL renderer. Asks for an accelerated renderer and falls back to
// the software one, which is also what the offscreen video driver (no display) needs.
class SdlWindow {
public:
    // Null, with the reason in `error`, when SDL cannot give a window or a renderer.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
    // The offscreen and dummy drivers draw into memory, with no display behind them.
    static bool DriverHasNoScreen();
    // Whether an OpenGL renderer of this name (GL_RENDERER) rasterises on the CPU: Mesa's
    // llvmpipe, softpipe or swrast. SDL's software renderer then draws in its place.
    static bool NamesSoftwareRasteriser(std::string_view glRenderer);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Window() const { return window; }
    SDL_Renderer* Renderer() const { return renderer; }

    // In pixels, which on a high-density display is more than the window's size in points.
    glm::ivec2 DrawableSize() const;
    // In points, the unit of mouse positions and window events.
    glm::ivec2 WindowSize() const;
    // False when the renderer cannot change it; the wish is kept either way.
    bool SetVSync(bool on);
    bool VSync() const { return vSync; }
    bool IsSoftware() const { return software; }

private:
    SdlWindow() = default;
    bool CreateRenderer(bool wantVSync, std::string& error);

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool videoStarted = false;
    bool vSync = false;
    bool software = false;
};

}  // namespace engine
