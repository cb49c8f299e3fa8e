/*
 * Turns a completed achievement report into an unlock for the local player in the store.
 */
#include "online/emulated/emulated_game_center.h"

#include "online/emulated/board_store.h"

EmulatedGameCenter::EmulatedGameCenter(StoreWorker& worker, const ServiceFaults& faults, ServiceClock clock,
                                       std::string localName)
    : EmulatedService(worker, faults, std::move(clock), kLatency), localName(std::move(localName)) {}

void EmulatedGameCenter::ReportProgress(const std::string& achievementId, double percent,
                                        std::function<void(bool success)> completed) {
    // Partial progress is not kept: 99.9 answers false without reaching the store, and 100 goes on
    // to the unlock.
    if (percent < 100.0) {
        AnswerLater([completed = std::move(completed)] { completed(false); });
        return;
    }
    Ask<bool>(
        "ReportProgress",
        [achievementId, name = localName](BoardStore& store) {
            // The player is looked up by name in the job because no sign-in has kept an id.
            store.Unlock(store.LocalPlayer(name).id, achievementId);
            return true;
        },
        [completed = std::move(completed)](std::optional<bool> taken) { completed(taken.value_or(false)); });
}
