#include "ui/round_start_request.h"

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "save/save_manager.h"
#include "ui/menus_manager.h"

namespace {

constexpr int kChallengeCount = 12;

void CheckRequest(RoundMode mode, int challengeNumber) {
    if (mode == RoundMode::Challenge && (challengeNumber < 1 || challengeNumber > kChallengeCount)) {
        throw std::invalid_argument("challenge number " + std::to_string(challengeNumber) +
                                    " is out of range: challenges are 1 to " + std::to_string(kChallengeCount));
    }
    if (!MenusManager::instance || !MenusManager::instance->HasStarted()) {
        throw std::logic_error("a round can only be requested once MenusManager has started");
    }
}

}  // namespace

void RequestRoundFromCommandLine(RoundMode mode, int challengeNumber) {
    CheckRequest(mode, challengeNumber);
    // A direct start skips the menus, and with them the splash that would swallow every tap.
    MenusManager::splashBool = false;
    SetShown(MenusManager::instance->splash, false);
    if (mode == RoundMode::Survival) {
        MenusManager::instance->StartGameSurvival();
    } else {
        SaveManager::currentChallenge = challengeNumber;
        MenusManager::instance->StartGameChallenges();
    }
}
