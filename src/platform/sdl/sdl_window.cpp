/*
 * Starts SDL video, creates a window and then a renderer, and tears them down in reverse. Open
 * works on a partly built object, so an early return destroys it and the destructor undoes just
 * the steps that succeeded. CreateRenderer tries an accelerated renderer first and turns to SDL's
 * software one when the driver has no screen, creation fails, or OpenGL proves to run on the CPU.
 * The size and vSync methods use the handles unchecked, relying on Open to hand out an object only
 * once both exist.
 */
#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

bool SdlWindow::DriverHasNoScreen() {
    // SDL returns null until a video driver is running; that answers false here.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool SdlWindow::NamesSoftwareRasteriser(std::string_view glRenderer) {
    // A case-sensitive substring match, because drivers add details around the name, as in
    // "llvmpipe (LLVM ...)".
    return std::ranges::any_of(std::array<std::string_view, 3>{"llvmpipe", "softpipe", "swrast"},
                               [&](std::string_view name) { return glRenderer.find(name) != std::string_view::npos; });
}

namespace {

// Whether an accelerated renderer in fact draws with a software rasteriser (on a machine
// without a GPU). There SDL's own software renderer draws this game's flat shapes at about a
// third of the CPU.
bool RasterisesInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // Comparing six characters lets "opengl" and "opengles2" both through; for other backends the
    // GL query below would have no context to ask.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    return name && SdlWindow::NamesSoftwareRasteriser(name);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<SdlWindow> opened(new SdlWindow());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // Set only after a successful start, since SDL counts subsystem starts and the destructor must
    // give back exactly one.
    opened->videoStarted = true;
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    opened->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
    if (!opened->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // Both bounds must be positive: 640 by 0 sets no minimum at all.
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
        // A render driver chosen through the hint is kept even if it rasterises on the CPU.
        if (!renderer) {
            Log::Warning(std::string("window: no accelerated renderer, drawing in software: ") + SDL_GetError());
        } else if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && RasterisesInSoftware(renderer)) {
            Log::Info("window: the GPU renderer rasterises in software; SDL's software renderer draws instead");
            // A window carries one renderer at a time, so this one goes first; the null then leads
            // into the software branch.
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }
    if (!renderer) {
        // Left to itself SDL shows a software picture through a GPU texture, which without a GPU
        // only adds an upload and a second rasteriser to every frame.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        software = true;
    }
    if (!renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    // SDL fills and lines start without blending, which would ignore their alpha.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    vSync = wantVSync;
    // The accelerated path asked for vSync by creation flag. A refusal here does not fail the
    // opening.
    if (software && wantVSync) SetVSync(true);
    return true;
}

SdlWindow::~SdlWindow() {
    // The renderer draws into the window, so it goes first, and video stops last.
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
