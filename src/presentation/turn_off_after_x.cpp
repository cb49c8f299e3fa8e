/*
 * Adds up frame time and acts once the limit is passed, then restarts the timer for the next wait.
 */
#include "presentation/turn_off_after_x.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

void TurnOffAfterX::Update() {
    timer += time().deltaTime;
    if (timer <= (turnOn ? howLong : kOffSeconds)) return;
    timer = 0;
    if (turnOn) {
        SetShown(turnOnWhat, true);
    } else {
        gameObject().SetActive(false);
    }
}
