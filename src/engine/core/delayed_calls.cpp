/*
 * Keeps delayed calls in an unsorted list and searches it for the earliest due one each time.
 * Sequence numbers separate the calls present when a run starts from those added during it.
 */
#include "engine/core/delayed_calls.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kDueTolerance = 1e-5;
}  // namespace

void DelayedCalls::Add(const Component* owner, const std::string& name, double dueTime,
                       std::function<void()> call) {
    calls.push_back({owner, name, dueTime, nextSequence++, std::move(call)});
}

void DelayedCalls::Cancel(const Component* owner, const std::string& name) {
    std::erase_if(calls, [&](const Call& c) { return c.owner == owner && c.name == name; });
}

void DelayedCalls::CancelAll(const Component* owner) {
    std::erase_if(calls, [&](const Call& c) { return c.owner == owner; });
}

bool DelayedCalls::IsPending(const Component* owner, const std::string& name) const {
    return std::any_of(calls.begin(), calls.end(),
                       [&](const Call& c) { return c.owner == owner && c.name == name; });
}

void DelayedCalls::RunDue(double now) {
    // A call that schedules itself again with no delay gets a number from here on, so it cannot
    // keep this loop running forever.
    const uint64_t firstLate = nextSequence;
    for (;;) {
        auto due = calls.end();
        for (auto it = calls.begin(); it != calls.end(); ++it) {
            if (it->sequence >= firstLate || it->dueTime > now + kDueTolerance) continue;
            // The strict comparison lets calls with equal due times run in the order they were
            // added.
            if (due == calls.end() || it->dueTime < due->dueTime) due = it;
        }
        if (due == calls.end()) return;
        // The call is moved out and its entry erased first, because running it may add or cancel
        // calls and so invalidate `due`.
        auto call = std::move(due->call);
        calls.erase(due);
        call();
    }
}

}  // namespace engine
