#pragma once

#include "game/game_component.h"

// Removes its object once it has fallen more than 32 units below the camera.
class Cull_Level_Piece : public GameComponent {
public:
    static constexpr float kCullDistance = 32;

    // Camera height minus the object's height, refreshed each frame.
    float currentDifference = 0;

    void Update() override;
};
