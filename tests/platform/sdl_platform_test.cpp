#include "platform/sdl/sdl_platform.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Below this nothing is legible: the game's window holds on to a size where every word still reads.
TEST(SdlPlatform, AWindowAskedForTooSmallOpensAtTheLeastLegibleSize) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::SdlPlatform::Options options;
    options.width = 200;
    options.height = 150;
    options.vSync = false;
    std::string error;
    const auto platform = engine::SdlPlatform::Open(options, error);
    if (!platform) GTEST_SKIP() << "no offscreen window: " << error;
    EXPECT_GE(platform->DrawableSize().x, 360);
    EXPECT_GE(platform->DrawableSize().y, 540);
}

}  // namespace
