#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "platform/headless/headless_device_services.h"

// A headless engine with device services, as the headless runner builds it.
class AppTestEngine : public testing::Test {
protected:
    static constexpr double kFrameTime = 1.0 / 60.0;

    AppTestEngine() {
        engine.SetDeviceServices(&device);
        engine.input().SetScreenSize(1280, 720);
    }

    engine::HeadlessDeviceServices device;
    engine::Engine engine{1};
};
