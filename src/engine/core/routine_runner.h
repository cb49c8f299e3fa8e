#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace engine {

class Component;

// Owns every running routine and resumes each when its wait is over.
class RoutineRunner {
public:
    explicit RoutineRunner(const Time& time) : time(time) {}
    ~RoutineRunner();

    void Start(Component* owner, Routine routine);
    void StopAll(const Component* owner);
    void ResumeAfterPhysicsStep();
    // The frame's deferred step: game-time waits that are over and one-frame waits.
    void ResumeDue();
    size_t RunningCount() const;

private:
    struct Entry {
        Component* owner;
        Routine::Handle handle;
        RoutineWait::Kind waitKind = RoutineWait::Kind::None;
        double dueTime = 0.0;
        int64_t waitFrame = 0;
        uint64_t waitStep = 0;
        bool finished = false;
    };

    void Resume(Entry& entry);
    void ReadWait(Entry& entry);
    bool IsReady(const Entry& entry, RoutineWait::Kind kind) const;
    void ResumeReady(RoutineWait::Kind kind);
    void Sweep();

    const Time& time;
    std::vector<std::unique_ptr<Entry>> entries;
    uint64_t physicsSteps = 0;
    int executing = 0;
};

}  // namespace engine
