#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <list>

// The service's own clock, in seconds; the app ties it to the run's unscaled time, so that a
// headless run at a fixed frame time hears every answer in the same frame each time.
using ServiceClock = std::function<double()>;

// The answers of an emulated service on their way back: each is due a latency after its call
// and is handed over, in call order, by the service's pump on the frame thread. A due answer
// whose store work is not done yet is waited for, so when an answer comes depends on the
// service clock alone; with a latency above a frame, the worker has long finished by then.
class AnswerQueue {
public:
    explicit AnswerQueue(ServiceClock clock) : clock(std::move(clock)) {}

    // `work` may be empty: an answer that needs no store.
    void Add(double latency, std::shared_future<void> work, std::function<void()> deliver);
    // What a due answer whose work is not done does: waits for it (the store's own work, short
    // and the same in every run) or, when the work may wait on the network, stays queued with
    // every answer after it, so the frame never waits.
    enum class UnfinishedWork { Wait, Later };

    // Hands over every answer due now that was queued before this call.
    void Deliver(UnfinishedWork unfinished = UnfinishedWork::Wait);
    bool Empty() const { return pending.empty(); }

private:
    struct Pending {
        double due;
        uint64_t order;
        std::shared_future<void> work;
        std::function<void()> deliver;
    };

    ServiceClock clock;
    std::list<Pending> pending;
    uint64_t nextOrder = 0;
};
