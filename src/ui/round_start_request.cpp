/*
 * Starts a round straight from the command line: it checks the request, clears the splash away and
 * calls the menus' own start action.
 */
#include "ui/round_start_request.h"

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "game/game_context.h"
#include "online/leaderboards_manager.h"
#include "ui/menus_manager.h"

namespace {

void CheckRequest(const GameContext& game, RoundMode mode, int challengeNumber) {
    // The number matters for a challenge alone; a survival request passes this test with any
    // number, such as 0.
    if (mode == RoundMode::Challenge && (challengeNumber < 1 || challengeNumber > kChallengeCount)) {
        throw std::invalid_argument("challenge number " + std::to_string(challengeNumber) +
                                    " is out of range: challenges are 1 to " + std::to_string(kChallengeCount));
    }
    if (!game.menusManager || !game.menusManager->HasStarted()) {
        throw std::logic_error("a round can only be requested once MenusManager has started");
    }
}

}  // namespace

void RequestRoundFromCommandLine(GameContext& game, RoundMode mode, int challengeNumber) {
    // Has to come before the first write, because its throws are what leave the game unchanged on
    // a bad request. It also guarantees that menusManager is not null below.
    CheckRequest(game, mode, challengeNumber);
    // A direct start skips the menus, and with them the splash that would swallow every tap and
    // the main menu's start of the leaderboards' sign-in.
    game.menu.splashBool = false;
    engine::SetShown(game.menusManager->splash, false);
    if (game.leaderboardsManager) game.leaderboardsManager->InitializeLeaderboards();
    if (mode == RoundMode::Survival) {
        game.menusManager->StartGameSurvival();
    } else {
        game.save.currentChallenge = challengeNumber;
        game.menusManager->StartGameChallenges();
    }
}
