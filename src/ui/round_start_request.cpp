#include "ui/round_start_request.h"

#include <stdexcept>
#include <string>

#include "game/round/gameplay_manager.h"
#include "save/save_manager.h"
#include "ui/menus_manager.h"
#include "ui/transition_manager.h"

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
    const bool survival = mode == RoundMode::Survival;
    if (survival) {
        MenusManager::mainMenu_Selected = 1;
        MenusManager::playerSelectMenu_Selected = 1;
    } else {
        SaveManager::currentChallenge = challengeNumber;
    }
    TransitionManager::startTransition = true;
    MenusManager::playingSurvival = survival;
    MenusManager::playingChallenge = !survival;
    GameplayManager::restartRound = true;
    MenusManager::gameplayMenu_Selected = 3;
    MenusManager::instance->mainMenuToGameplay = true;
}
