/*
 * Runs posted jobs one at a time on a thread that owns the store for its whole life. Each job
 * travels with a promise that is fulfilled once it has run. The mutex guards the queue, the notes
 * and the stop flag, and is released while a job runs, so a slow job does not block Post.
 */
#include "online/emulated/store_worker.h"

#include <exception>

#include <pthread.h>
#include <sched.h>

#include "engine/core/log.h"
#include "online/emulated/board_store.h"

StoreWorker::StoreWorker(Opener open, bool jobsMayWait)
    : jobsMayWait(jobsMayWait), thread([this, open = std::move(open)] { Run(open); }) {}

StoreWorker::~StoreWorker() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
}

std::shared_future<void> StoreWorker::Post(Job job) {
    std::promise<void> done;
    std::shared_future<void> ready = done.get_future().share();
    {
        std::lock_guard lock(mutex);
        queue.push_back({std::move(job), std::move(done)});
    }
    return ready;
}

// Jobs run in posting order, so once this empty one is done, all earlier ones are too.
void StoreWorker::Drain() { Post([](BoardStore&) {}).wait(); }

void StoreWorker::ReportNotes() {
    std::vector<std::string> reported;
    {
        std::lock_guard lock(mutex);
        reported.swap(notes);
    }
    for (const std::string& line : reported) engine::Log::Warning(line);
}

void StoreWorker::Note(std::string line) {
    std::lock_guard lock(mutex);
    notes.push_back(std::move(line));
}

void StoreWorker::Run(const Opener& open) {
    // A batch thread is never let in ahead of the frame thread when its clock wakes it.
    const sched_param batch{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &batch);
    std::vector<std::string> opening;
    const std::unique_ptr<BoardStore> store = open(opening);
    for (std::string& line : opening) Note(std::move(line));
    for (;;) {
        Queued next;
        {
            std::unique_lock lock(mutex);
            if (!wake.wait_for(lock, kLookForWorkEvery, [this] { return stopping || !queue.empty(); })) continue;
            // The wait ends only for a stop or a job, so an empty queue here means stopping, with
            // nothing left to run.
            if (queue.empty()) return;
            next = std::move(queue.front());
            queue.pop_front();
        }
        try {
            next.job(*store);
        } catch (const std::exception& error) {
            Note(std::string("UL: the board store failed: ") + error.what());
        }
        // Reached after a throw as well, so a waiter is released but does not learn of the
        // failure.
        next.done.set_value();
    }
}
