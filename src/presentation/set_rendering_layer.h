#pragma once

#include <string>

#include "game/game_component.h"

// Puts its object's renderer on a named sorting layer and order before the first frame.
class SetRenderingLayer : public GameComponent {
public:
    std::string sortingLayer;
    int sortingOrder = 0;

    void Start() override;
};
