#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "online/emulated/answer_queue.h"
#include "online/emulated/service_faults.h"
#include "online/emulated/store_worker.h"

// What every emulated service shares: its calls go to the board store on the worker, and their
// answers come back through the service's own pump, late by the service's latency. An operation
// the faults fail never reaches the store and answers with nothing.
class EmulatedService {
public:
    EmulatedService(const EmulatedService&) = delete;
    EmulatedService& operator=(const EmulatedService&) = delete;

protected:
    EmulatedService(StoreWorker& worker, const ServiceFaults& faults, ServiceClock clock, double latency)
        : worker(worker), faults(faults), answers(std::move(clock)), latency(latency) {}
    ~EmulatedService() = default;

    template <class Result>
    void Ask(std::string_view operation, std::function<Result(BoardStore&)> query,
             std::function<void(std::optional<Result>)> answer) {
        auto result = std::make_shared<std::optional<Result>>();
        std::shared_future<void> work;
        if (!faults.Fails(operation)) {
            work = worker.Post([result, query = std::move(query)](BoardStore& store) { *result = query(store); });
        }
        answers.Add(Latency(), std::move(work),
                    [result, answer = std::move(answer)] { answer(std::move(*result)); });
    }

    // Work nobody hears back from (uploads, unlocks).
    void Tell(std::string_view operation, StoreWorker::Job work) {
        if (!faults.Fails(operation)) worker.Post(std::move(work));
    }

    // An answer that needs no store, late like every other.
    void AnswerLater(std::function<void()> answer) { answers.Add(Latency(), {}, std::move(answer)); }

    // The service's pump: what is due now, and what the worker had to say.
    void DeliverAnswers() {
        worker.ReportNotes();
        answers.Deliver(worker.JobsMayWait() ? AnswerQueue::UnfinishedWork::Later : AnswerQueue::UnfinishedWork::Wait);
    }

    double Latency() const { return faults.Latency(latency); }

    StoreWorker& worker;
    const ServiceFaults& faults;

private:
    AnswerQueue answers;
    double latency;
};
