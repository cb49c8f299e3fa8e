#include "online/emulated/answer_queue.h"

#include <algorithm>
#include <chrono>

void AnswerQueue::Add(double latency, std::shared_future<void> work, std::function<void()> deliver) {
    const double due = clock() + latency;
    // Kept in due order; equal times keep their call order.
    const auto later = std::ranges::find_if(pending, [due](const Pending& entry) { return entry.due > due; });
    pending.insert(later, {due, nextOrder++, std::move(work), std::move(deliver)});
}

// An answer may make a new call; that one waits for the next pump, as on the real services.
void AnswerQueue::Deliver(UnfinishedWork unfinished) {
    const double now = clock();
    const uint64_t queuedBefore = nextOrder;
    for (;;) {
        const auto next = std::ranges::find_if(pending, [&](const Pending& entry) {
            return entry.due <= now && entry.order < queuedBefore;
        });
        if (next == pending.end()) return;
        const bool done = !next->work.valid() || next->work.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        if (!done && unfinished == UnfinishedWork::Later) return;
        Pending answer = std::move(*next);
        pending.erase(next);
        if (answer.work.valid()) answer.work.wait();
        answer.deliver();
    }
}
