#include "platform/sdl/sdl_window.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

// Without a GPU, Mesa's OpenGL draws on the CPU; SDL's software renderer takes over there,
// while a real GPU keeps its accelerated renderer.
TEST(SdlWindow, OnlyRasterisersOnTheCpuGiveWayToTheSoftwareRenderer) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::SdlWindow::NamesSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
    }
}

TEST(SdlWindow, TheOffscreenDriverDrawsInSoftware) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::WindowOptions options;
    options.vSync = false;
    std::string error;
    const auto window = engine::SdlWindow::Open(options, error);
    if (!window) GTEST_SKIP() << "no offscreen window: " << error;
    EXPECT_TRUE(window->IsSoftware());
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(window->Renderer(), &info), 0);
    EXPECT_NE(info.flags & SDL_RENDERER_SOFTWARE, 0u);
}

}  // namespace
