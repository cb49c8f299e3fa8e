#include "platform/sdl/sdl_platform.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A window asked for below its minimum opens at the minimum, so every word of the game still reads.
TEST(SdlPlatform, AWindowAskedForTooSmallOpensAtItsMinimum) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::SdlPlatform::Options options;
    options.window.width = 200;
    options.window.height = 150;
    options.window.minimumWidth = 360;
    options.window.minimumHeight = 540;
    options.window.vSync = false;
    std::string error;
    const auto platform = engine::SdlPlatform::Open(options, error);
    if (!platform) GTEST_SKIP() << "no offscreen window: " << error;
    EXPECT_GE(platform->DrawableSize().x, 360);
    EXPECT_GE(platform->DrawableSize().y, 540);
}

}  // namespace
