#pragma once

#include "game/game_component.h"

// Keeps its object at the centre of the main camera: at depth 0 with `centerZ`, else
// `offsetForward` in front of it.
class StayInCenterOfCamera : public GameComponent {
public:
    bool centerZ = true;
    float offsetForward = 5;

    void Update() override;
};
