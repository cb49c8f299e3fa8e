/*
 * Queues whole-file updates and carries them out one at a time on a worker thread that the first
 * Submit starts. An update moves from waiting to inProgress, is performed with the lock released,
 * and ends in Finish, which stores notes and wakes whoever waits on settled. Pending looks into
 * the same queue, so contents can be read before they reach the disk. A failed write comes back as
 * a note, not as a return value, and is logged when Report runs.
 */
#include "engine/storage/background_writer.h"

#include <pthread.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"

namespace engine {

namespace {

template <typename Jobs>
auto FindJob(Jobs& jobs, const std::filesystem::path& path) {
    return std::ranges::find_if(jobs, [&](const auto& job) { return job.path == path; });
}

}  // namespace

BackgroundWriter& BackgroundWriter::Shared() {
    // Held by a pointer that is not deleted, so static destruction cannot take the writer away
    // from late users. The two handlers call Shared() when they run, by which time this
    // initialization is over; calling it from here directly would re-enter it.
    static BackgroundWriter* const shared = [] {
        auto* writer = new BackgroundWriter;
        std::atexit([] { Shared().WaitUntilSettled(); });
        pthread_atfork(nullptr, nullptr, [] { Shared().StartAfresh(); });
        return writer;
    }();
    return *shared;
}

BackgroundWriter::BackgroundWriter(BeforeUpdate beforeUpdate)
    : beforeUpdate(std::move(beforeUpdate)), state(std::make_unique<State>()) {}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(state->mutex);
        // Work checks for an empty queue, not for this flag, before it returns, so updates still
        // waiting are performed before the join below ends.
        state->stopping = true;
    }
    state->wake.notify_one();
    if (state->worker.joinable()) state->worker.join();
}

void BackgroundWriter::StartAfresh() {
    // The old state may be locked by, or be waited on by, threads this process does not
    // have; it is left alone, never destroyed.
    state.release();
    // The new state has no worker, so the child's next Submit starts one.
    state = std::make_unique<State>();
}

void BackgroundWriter::Submit(const std::filesystem::path& path, FileUpdate update) {
    State& s = *state;
    {
        std::lock_guard lock(s.mutex);
        // What a failed update left undone comes first, so that nothing buries a file it was to keep.
        if (auto unfinished = FindJob(s.unfinished, path); unfinished != s.unfinished.end()) {
            unfinished->update.Absorb(std::move(update));
            update = std::move(unfinished->update);
            s.unfinished.erase(unfinished);
        }
        // Merging keeps the job's place in the queue. An update already in progress is not merged
        // into, because the worker reads it without the lock.
        if (auto waiting = FindJob(s.waiting, path); waiting != s.waiting.end()) {
            waiting->update.Absorb(std::move(update));
        } else {
            s.waiting.push_back({path, std::move(update)});
        }
        if (!s.worker.joinable()) s.worker = std::thread([this, &s] { Work(s); });
    }
    s.wake.notify_one();
}

void BackgroundWriter::Work(State& s) {
    std::unique_lock lock(s.mutex);
    while (true) {
        // The condition is tested before sleeping, so a wake sent before the worker got here is
        // not lost.
        s.wake.wait(lock, [&] { return s.stopping || !s.waiting.empty(); });
        if (s.waiting.empty()) return;
        // Moving the job here under the lock leaves no moment at which Pending finds it in neither
        // place.
        s.inProgress = std::make_shared<const Job>(std::move(s.waiting.front()));
        s.waiting.erase(s.waiting.begin());
        const std::shared_ptr<const Job> job = s.inProgress;
        // The disk work runs unlocked, so Submit and Pending need not wait for it.
        lock.unlock();
        if (beforeUpdate) beforeUpdate(job->path);
        std::vector<std::string> asides;
        const Status status = job->update.Perform(AtomicFile(job->path), asides);
        lock.lock();
        Finish(s, *job, status, std::move(asides));
    }
}

void BackgroundWriter::Finish(State& s, const Job& job, const Status& status, std::vector<std::string> asides) {
    for (auto& text : asides) s.notes.push_back({job.path, false, std::move(text)});
    if (!status.IsOk()) {
        s.notes.push_back({job.path, true, "cannot save " + job.path.string() + ": " + status.Error()});
        // Only the keep-aside steps are carried over, for Submit to put into a later update of
        // this path; the contents that failed are dropped, and Pending stops giving them.
        FileUpdate steps;
        steps.keepFileAside = job.update.keepFileAside;
        steps.moveBackupAside = job.update.moveBackupAside;
        if (steps.keepFileAside || steps.moveBackupAside) s.unfinished.push_back({job.path, std::move(steps)});
    }
    s.inProgress.reset();
    s.settled.notify_all();
}

std::optional<std::string> BackgroundWriter::Pending(const std::filesystem::path& path) const {
    State& s = *state;
    std::lock_guard lock(s.mutex);
    // The waiting update is the newer one, so it is asked first. If it has no contents, those of
    // the update in progress still count.
    if (auto waiting = FindJob(s.waiting, path); waiting != s.waiting.end() && waiting->update.contents) {
        return waiting->update.contents;
    }
    if (s.inProgress && s.inProgress->path == path) return s.inProgress->update.contents;
    return std::nullopt;
}

void BackgroundWriter::Cancel(const std::filesystem::path& path) {
    State& s = *state;
    std::unique_lock lock(s.mutex);
    std::erase_if(s.waiting, [&](const Job& job) { return job.path == path; });
    std::erase_if(s.unfinished, [&](const Job& job) { return job.path == path; });
    // An update being performed cannot be recalled, so this waits until it finishes, whether it
    // succeeds or fails.
    s.settled.wait(lock, [&] { return !s.inProgress || s.inProgress->path != path; });
}

void BackgroundWriter::WaitUntilSettled() {
    State& s = *state;
    std::unique_lock lock(s.mutex);
    s.settled.wait(lock, [&] { return s.waiting.empty() && !s.inProgress; });
}

void BackgroundWriter::WaitForPendingWrites() {
    WaitUntilSettled();
    Report(nullptr);
}

void BackgroundWriter::ReportNotesOf(const std::filesystem::path& path) { Report(&path); }

void BackgroundWriter::Report(const std::filesystem::path* only) {
    // Notes leave the shared list under the lock and are logged after it is released, so slow
    // logging does not hold up the worker. Each note is reported once; a null `only` takes them
    // all.
    std::vector<Note> reported;
    {
        std::lock_guard lock(state->mutex);
        auto chosen = [&](const Note& note) { return !only || note.path == *only; };
        std::ranges::copy_if(state->notes, std::back_inserter(reported), chosen);
        std::erase_if(state->notes, chosen);
    }
    for (const Note& note : reported) {
        if (note.failure) {
            Log::Error(note.text);
        } else {
            Log::Warning(note.text);
        }
    }
}

}  // namespace engine
