#include "online/emulated/store_worker.h"

#include <exception>

#include "engine/core/log.h"
#include "online/emulated/board_store.h"

StoreWorker::StoreWorker(Opener open) : thread([this, open = std::move(open)] { Run(open); }) {}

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
    bool wasIdle = false;
    {
        std::lock_guard lock(mutex);
        wasIdle = queue.empty();
        queue.push_back({std::move(job), std::move(done)});
    }
    // One wake-up for a frame's several calls: a worker with jobs queued is already awake.
    if (wasIdle) wake.notify_one();
    return ready;
}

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
    std::vector<std::string> opening;
    const std::unique_ptr<BoardStore> store = open(opening);
    for (std::string& line : opening) Note(std::move(line));
    for (;;) {
        Queued next;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty()) return;
            next = std::move(queue.front());
            queue.pop_front();
        }
        try {
            next.job(*store);
        } catch (const std::exception& error) {
            Note(std::string("UL: the board store failed: ") + error.what());
        }
        next.done.set_value();
    }
}
