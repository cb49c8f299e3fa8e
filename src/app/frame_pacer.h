#pragma once

#include <chrono>

namespace app {

// Holds a windowed run to the frame rate the game asked of the device. Without vertical sync the
// loop sleeps until the next frame is due (one frame time after the last one was due, so the rate
// holds on average); with it the present already waits for the display, and the pacer only keeps
// a renderer that cannot wait (a software one) from racing far past the display.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Used when the game leaves the rate to the platform and the display does not say its own.
    static constexpr int kFallbackFrameRate = 60;
    // With vertical sync, frames may come this much faster than the display before the pacer waits.
    static constexpr double kVSyncSlack = 1.1;

    // `targetFrameRate` as the device holds it (-1: the platform's, which is the display's rate);
    // `displayRate` 0 when unknown.
    static Clock::duration FrameInterval(int targetFrameRate, bool vSync, int displayRate);

    // Sleeps until the next frame is due and returns when it is. A frame that ran late moves the
    // schedule instead of making the following frames hurry to catch up.
    void WaitForNextFrame(Clock::duration interval);

private:
    Clock::time_point due{};
};

}  // namespace app
