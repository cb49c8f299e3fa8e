#include "game/round/tutorial.h"

namespace {

// Hints last for this many deaths in the very first launch, and for one in every later launch.
constexpr int kFirstLaunchDeaths = 5;

}  // namespace

void Tutorial::Update() {
    TutorialState& state = game().tutorial;
    if (!state.tutorial) return;
    if (state.restart_tutorials) {
        state.enemy01_tutorial = 0;
        state.restart_tutorials = false;
    }
    if (DeathsUsedUp()) state.tutorial = false;
}

bool Tutorial::DeathsUsedUp() const {
    const int launches = game().save.timesOpened;
    const int deaths = game().tutorial.roundsPlayedSinceOpened;
    if (launches == 1) return deaths >= kFirstLaunchDeaths;
    return launches >= 2 && deaths > 0;
}
