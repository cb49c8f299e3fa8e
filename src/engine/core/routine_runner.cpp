/*
 * Steps coroutines on the calling thread: a routine runs to its next co_await, the wait left in
 * its promise is copied into its entry, and a later pass for that kind of wait resumes it once it
 * is due. Stopping or finishing only flags the entry. Sweep destroys the coroutine frame when no
 * resume is on the stack.
 */
#include "engine/core/routine_runner.h"

#include <algorithm>

namespace engine {

namespace {
// Sums of float frame times drift; a wait that is due within this margin is due.
constexpr double kDueTolerance = 1e-5;
}  // namespace

RoutineRunner::~RoutineRunner() {
    for (auto& entry : entries) entry->handle.destroy();
}

// Runs the routine up to its first wait inside this call. Entries live on the heap, so the
// reference holds even if the routine starts others and the vector grows.
void RoutineRunner::Start(Component* owner, Routine routine) {
    auto entry = std::make_unique<Entry>(Entry{owner, routine.Release()});
    Entry& started = *entry;
    entries.push_back(std::move(entry));
    Resume(started);
    Sweep();
}

void RoutineRunner::StopAll(const Component* owner) {
    for (auto& entry : entries) {
        if (entry->owner == owner) entry->finished = true;
    }
    Sweep();
}

void RoutineRunner::Resume(Entry& entry) {
    // A counter rather than a flag, because a running routine may start another one.
    ++executing;
    entry.handle.resume();
    --executing;
    if (entry.handle.done()) {
        entry.finished = true;
        return;
    }
    ReadWait(entry);
}

void RoutineRunner::ReadWait(Entry& entry) {
    const RoutineWait wait = entry.handle.promise().wait;
    entry.waitKind = wait.kind;
    // Counts from the current time, not the previous due time: resumed at 1.02, a wait of 0.5 is
    // due at 1.52.
    entry.dueTime = time.time + wait.seconds;
    entry.waitFrame = time.frameCount;
    entry.waitStep = physicsSteps;
}

bool RoutineRunner::IsReady(const Entry& entry, RoutineWait::Kind kind) const {
    if (entry.finished || entry.waitKind != kind) return false;
    switch (kind) {
        case RoutineWait::Kind::Seconds: return time.time + kDueTolerance >= entry.dueTime;
        case RoutineWait::Kind::NextFrame: return time.frameCount > entry.waitFrame;
        case RoutineWait::Kind::PhysicsStep: return physicsSteps > entry.waitStep;
        case RoutineWait::Kind::None: return false;
    }
    return false;
}

void RoutineRunner::ResumeReady(RoutineWait::Kind kind) {
    // Routines started while resuming wait for the next pass.
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *entries[i];
        if (IsReady(entry, kind)) Resume(entry);
    }
    Sweep();
}

void RoutineRunner::ResumeAfterPhysicsStep() {
    ++physicsSteps;
    ResumeReady(RoutineWait::Kind::PhysicsStep);
}

// A routine that leaves a Seconds wait here and then awaits NextFrame is not resumed by the second
// pass, as frameCount still equals its waitFrame.
void RoutineRunner::ResumeDue() {
    ResumeReady(RoutineWait::Kind::Seconds);
    ResumeReady(RoutineWait::Kind::NextFrame);
}

void RoutineRunner::Sweep() {
    // A routine may stop itself; its frame is destroyed only once nothing runs.
    if (executing > 0) return;
    std::erase_if(entries, [](const std::unique_ptr<Entry>& entry) {
        if (!entry->finished) return false;
        entry->handle.destroy();
        return true;
    });
}

size_t RoutineRunner::RunningCount() const {
    return std::count_if(entries.begin(), entries.end(),
                         [](const std::unique_ptr<Entry>& entry) { return !entry->finished; });
}

}  // namespace engine
