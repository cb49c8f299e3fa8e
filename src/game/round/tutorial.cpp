#include "game/round/tutorial.h"

#include "engine/core/state_records.h"
#include "save/save_manager.h"

namespace {

constexpr int kMostCountedDeaths = 6;
// Hints last for this many deaths in the very first launch, and for one in every later launch.
constexpr int kFirstLaunchDeaths = 5;
constexpr float kShortestMarkedDistance = 2.0f;

nlohmann::json TutorialRecord() {
    return {
        {"tutorial", Tutorial::tutorial},
        {"roundsPlayedSinceOpened", Tutorial::roundsPlayedSinceOpened},
        {"enemy01_tutorial", Tutorial::enemy01_tutorial},
        {"restart_tutorials", Tutorial::restart_tutorials},
    };
}

const bool tutorialRecordRegistered = (engine::StateRecords::Register("Tutorial", TutorialRecord), true);

}  // namespace

void Tutorial::ResetRecord() {
    tutorial = true;
    roundsPlayedSinceOpened = 0;
    enemy01_tutorial = 0;
    restart_tutorials = false;
}

void Tutorial::CountDeath() {
    if (roundsPlayedSinceOpened < kMostCountedDeaths) ++roundsPlayedSinceOpened;
}

bool Tutorial::HidesDistance(float distance) { return tutorial && distance < kShortestMarkedDistance; }

void Tutorial::Update() {
    if (!tutorial) return;
    if (restart_tutorials) {
        enemy01_tutorial = 0;
        restart_tutorials = false;
    }
    if (DeathsUsedUp()) tutorial = false;
}

bool Tutorial::DeathsUsedUp() {
    const int launches = SaveManager::timesOpened;
    if (launches == 1) return roundsPlayedSinceOpened >= kFirstLaunchDeaths;
    return launches >= 2 && roundsPlayedSinceOpened > 0;
}
