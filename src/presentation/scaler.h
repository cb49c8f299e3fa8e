#pragma once

#include "game/game_component.h"

// Scales its object to the height of the view, for a layer drawn one unit tall that must fill the
// screen whatever its shape; follows the view when the window changes shape.
class Scaler : public GameComponent {
public:
    void Start() override;
    void Update() override;

private:
    float scaledTo = 0;
};
