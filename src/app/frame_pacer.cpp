#include "app/frame_pacer.h"

#include <thread>

namespace app {

FramePacer::Clock::duration FramePacer::FrameInterval(int targetFrameRate, bool vSync, int displayRate) {
    const int display = displayRate > 0 ? displayRate : kFallbackFrameRate;
    const double perSecond = vSync ? display * kVSyncSlack : (targetFrameRate > 0 ? targetFrameRate : display);
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / perSecond));
}

void FramePacer::WaitForNextFrame(Clock::duration interval) {
    const Clock::time_point now = Clock::now();
    due = due == Clock::time_point{} ? now : due + interval;
    if (due < now) {
        due = now;
        return;
    }
    // The kernel wakes the thread within a fraction of a millisecond; nothing spins.
    std::this_thread::sleep_until(due);
}

}  // namespace app
