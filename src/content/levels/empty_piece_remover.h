#pragma once

#include "game/game_component.h"

// Removes a tall piece's root once all of its bands have left.
class EmptyPieceRemover : public GameComponent {
public:
    void Update() override;
};
