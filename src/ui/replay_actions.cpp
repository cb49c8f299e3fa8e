#include "game/replay/replay_service.h"
#include "game/replay/round_recorder.h"
#include "ui/menus_manager.h"

// The menu actions of the recordings.

// Survival on the track of the day, whoever plays it.
void MenusManager::StartDaily() {
    StartGameSurvival();
    game().daily.playingDaily = true;
}

void MenusManager::WatchReplay() {
    ReplayService* replays = game().Services().replays;
    const Recording* played = game().roundRecorder ? game().roundRecorder->LastRound() : nullptr;
    if (!replays || !played) return;
    game().menu.specialHighlight = true;
    replays->Watch(*played);
}
