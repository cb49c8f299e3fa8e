/*
 * Checks the time between frames that FramePacer derives from the target rate, vertical sync and
 * the display's rate.
 */
#include <gtest/gtest.h>

#include "app/frame_pacer.h"

namespace {

using app::FramePacer;

TEST(FramePacer, FrameIntervalFollowsTheRateTheGameAskedFor) {
    struct Case {
        const char* what;
        int target;
        bool vSync;
        int display;
        double perSecond;
    };
    // A target of -1 takes the display's rate, and a display rate of 0 counts as 60. With vertical
    // sync the target of 60 is ignored: 144 times the slack applies.
    const Case cases[] = {
        {"desktop without vertical sync", 60, false, 144, 60.0},
        {"the platform's rate is the display's", -1, false, 144, 144.0},
        {"a display that does not say", -1, false, 0, 60.0},
        {"vertical sync leaves the pace to the display", 60, true, 144, 144.0 * FramePacer::kVSyncSlack},
        {"vertical sync on an unknown display", -1, true, 0, 60.0 * FramePacer::kVSyncSlack},
    };
    for (const Case& c : cases) {
        const double seconds = std::chrono::duration<double>(FramePacer::FrameInterval(c.target, c.vSync, c.display)).count();
        EXPECT_NEAR(seconds, 1.0 / c.perSecond, 1e-9) << c.what;
    }
}

}  // namespace
