#include "platform/sdl/sdl_window.h"

#include <cstring>

#include "engine/core/log.h"

namespace engine {

bool SdlWindow::DriverHasNoScreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
    std::unique_ptr<SdlWindow> opened(new SdlWindow());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    opened->videoStarted = true;
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    opened->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
    if (!opened->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    if (options.minimumWidth > 0 && options.minimumHeight > 0) {
        SDL_SetWindowMinimumSize(opened->window, options.minimumWidth, options.minimumHeight);
    }
    if (!opened->CreateRenderer(options.vSync, error)) return nullptr;
    return opened;
}

bool SdlWindow::CreateRenderer(bool wantVSync, std::string& error) {
    // Without a screen there is no GPU behind the driver either; only the software renderer draws there.
    if (!DriverHasNoScreen()) {
        const Uint32 flags = SDL_RENDERER_ACCELERATED | (wantVSync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer = SDL_CreateRenderer(window, -1, flags);
        if (!renderer) {
            Log::Warning(std::string("window: no accelerated renderer, drawing in software: ") + SDL_GetError());
        }
    }
    if (!renderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        software = true;
    }
    if (!renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    vSync = wantVSync;
    if (software && wantVSync) SetVSync(true);
    return true;
}

SdlWindow::~SdlWindow() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlWindow::DrawableSize() const {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) SDL_GetWindowSizeInPixels(window, &width, &height);
    return {width, height};
}

glm::ivec2 SdlWindow::WindowSize() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return {width, height};
}

bool SdlWindow::SetVSync(bool on) {
    vSync = on;
    return SDL_RenderSetVSync(renderer, on ? 1 : 0) == 0;
}

}  // namespace engine
