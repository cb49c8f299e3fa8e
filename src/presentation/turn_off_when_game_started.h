#pragma once

#include "game/game_component.h"

// Switches its object off before the first frame: for guides that only help lay a scene out.
class TurnOffWhenGameStarted : public GameComponent {
public:
    void Start() override;
};
