#include "board/rate_limiter.h"

#include <chrono>

namespace board {

RateLimiter::RateLimiter(int perMinute, Clock clock) : perMinute(perMinute), clock(std::move(clock)) {}

bool RateLimiter::Allow(std::int64_t key) {
    const double now = clock();
    const std::lock_guard lock(mutex);
    // Keys that fell silent are forgotten now and then, so a flood of keys cannot grow the map.
    if (now - lastSweep >= kWindowSeconds) {
        std::erase_if(recent, [now](const auto& entry) { return now - entry.second.back() >= kWindowSeconds; });
        lastSweep = now;
    }
    std::deque<double>& times = recent[key];
    while (!times.empty() && now - times.front() >= kWindowSeconds) times.pop_front();
    if (static_cast<int>(times.size()) >= perMinute) {
        if (times.empty()) recent.erase(key);
        return false;
    }
    times.push_back(now);
    return true;
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace board
