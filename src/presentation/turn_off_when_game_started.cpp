/*
 * Deactivates the whole object at start, not just this component.
 */
#include "presentation/turn_off_when_game_started.h"

#include "engine/core/game_object.h"

void TurnOffWhenGameStarted::Start() { gameObject().SetActive(false); }
