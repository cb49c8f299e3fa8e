#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Component;

// Delayed calls keyed by owner and name, due in game time.
class DelayedCalls {
public:
    void Add(const Component* owner, const std::string& name, double dueTime, std::function<void()> call);
    void Cancel(const Component* owner, const std::string& name);
    void CancelAll(const Component* owner);
    bool IsPending(const Component* owner, const std::string& name) const;
    // Runs every call due by `now`, earliest first; calls added meanwhile wait for the next frame.
    void RunDue(double now);
    size_t PendingCount() const { return calls.size(); }

private:
    struct Call {
        const Component* owner;
        std::string name;
        double dueTime;
        uint64_t sequence;
        std::function<void()> call;
    };
    std::vector<Call> calls;
    uint64_t nextSequence = 0;
};

}  // namespace engine
