/*
 * Counts deaths up to a limit and tells which distances stay unmarked.
 */
#include "game/round/tutorial_state.h"

namespace {

constexpr int kMostCountedDeaths = 6;
constexpr float kShortestMarkedDistance = 2.0f;

}  // namespace

void TutorialState::CountDeath() {
    // Stopping at 6 still passes the 5 deaths Tutorial waits for.
    if (roundsPlayedSinceOpened < kMostCountedDeaths) ++roundsPlayedSinceOpened;
}

bool TutorialState::HidesDistance(float distance) const { return tutorial && distance < kShortestMarkedDistance; }
