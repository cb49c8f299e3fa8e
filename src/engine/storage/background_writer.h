#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/file_update.h"

namespace engine {

// Durable writes on a worker thread, so that the frame never waits for the disk. The
// frame thread hands over what a file is to become; a newer update of a file replaces
// one still waiting, taking in its steps, and every reader of the file sees the newest
// contents handed over rather than the disk.
class BackgroundWriter {
public:
    // The writer every store uses unless told otherwise, so that all of them see each
    // other's pending contents. Never destroyed; leaving the process waits for it, and a
    // forked child gets a writer of its own (what the parent had on its way stays the parent's).
    static BackgroundWriter& Shared();

    // Runs on the worker before each update; tests hold the worker back with it.
    using BeforeUpdate = std::function<void(const std::filesystem::path&)>;
    explicit BackgroundWriter(BeforeUpdate beforeUpdate = {});
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;
    // Waits for everything handed over.
    ~BackgroundWriter();

    void Submit(const std::filesystem::path& path, FileUpdate update);
    // The newest contents handed over for `path` that may not be on disk yet.
    std::optional<std::string> Pending(const std::filesystem::path& path) const;
    // Drops what waits for `path` and waits for an update of it in progress.
    void Cancel(const std::filesystem::path& path);

    // Blocks until everything handed over is done, then logs what the worker kept aside
    // and what failed. For quitting, a closed window and a signal.
    void WaitForPendingWrites();
    // Logs what the worker kept aside and what failed for `path` since the last report.
    void ReportNotesOf(const std::filesystem::path& path);

private:
    struct Job {
        std::filesystem::path path;
        FileUpdate update;
    };
    struct Note {
        std::filesystem::path path;
        bool failure;
        std::string text;
    };
    // Everything the worker shares with the frame thread, behind one lock.
    struct State {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable settled;
        std::vector<Job> waiting;
        std::shared_ptr<const Job> inProgress;
        // Steps of failed updates, done before the next update of the same file.
        std::vector<Job> unfinished;
        std::vector<Note> notes;
        bool stopping = false;
        std::thread worker;
    };

    void Work(State& state);
    void Finish(State& state, const Job& job, const Status& status, std::vector<std::string> asides);
    void WaitUntilSettled();
    void Report(const std::filesystem::path* only);
    // After a fork: the parent's worker is not in this process.
    void StartAfresh();

    const BeforeUpdate beforeUpdate;
    std::unique_ptr<State> state;
};

}  // namespace engine
