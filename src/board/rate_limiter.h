#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <unordered_map>

namespace board {

// At most `perMinute` events per key in any 60 seconds. Safe on several threads.
class RateLimiter {
public:
    // Seconds on a clock that never goes back.
    using Clock = std::function<double()>;
    static constexpr double kWindowSeconds = 60.0;

    RateLimiter(int perMinute, Clock clock);

    // Counts the event and says true, or says false without counting it when the key is over.
    bool Allow(std::int64_t key);

private:
    int perMinute;
    Clock clock;
    std::mutex mutex;
    std::unordered_map<std::int64_t, std::deque<double>> recent;
    double lastSweep = 0.0;
};

// The steady clock in seconds.
double SteadySeconds();

}  // namespace board
