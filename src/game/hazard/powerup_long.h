#pragma once

#include "game/game_component.h"
#include "engine/core/object_handle.h"

// Shows the character's long body while the long effect runs.
class Powerup_Long : public GameComponent {
public:
    engine::ObjectHandle long_Actual;

    void Update() override;
};
