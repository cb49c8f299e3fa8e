#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class BoardStore;

// The one thread that touches the board store: jobs run there in the order they were posted,
// and the frame thread only ever waits on a job's future. The worker opens the store itself, so
// not even that happens on the caller's thread; what it has to say waits for ReportNotes, since
// the log belongs to the frame thread. Posting only queues: the worker looks for jobs on its own
// clock, because waking it from the frame cost that frame tens of microseconds on a busy machine.
class StoreWorker {
public:
    // Opens the store, adding a line to `notes` for anything the log should hear of.
    using Opener = std::function<std::unique_ptr<BoardStore>(std::vector<std::string>& notes)>;
    using Job = std::function<void(BoardStore&)>;

    // `jobsMayWait`: jobs may wait on a leaderboard server, so a window's frames should not wait
    // for them.
    explicit StoreWorker(Opener open, bool jobsMayWait = false);
    // Runs every job already posted, then closes the store.
    ~StoreWorker();
    StoreWorker(const StoreWorker&) = delete;
    StoreWorker& operator=(const StoreWorker&) = delete;

    // Ready once the job has run (or failed: a job that throws is logged and counts as run).
    std::shared_future<void> Post(Job job);
    // Blocks until every job posted so far has run.
    void Drain();
    // Logs, on the calling thread, what the worker noted since the last call.
    void ReportNotes();
    bool JobsMayWait() const { return jobsMayWait; }

private:
    struct Queued {
        Job job;
        std::promise<void> done;
    };

    // Far below the services' own latency, so no answer is later for it.
    static constexpr std::chrono::milliseconds kLookForWorkEvery{4};

    void Run(const Opener& open);
    void Note(std::string line);

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Queued> queue;
    std::vector<std::string> notes;
    bool stopping = false;
    const bool jobsMayWait;
    std::thread thread;
};
