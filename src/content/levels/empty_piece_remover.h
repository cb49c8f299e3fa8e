#pragma once

#include "engine/core/component.h"

// Removes a tall piece's root once all of its bands have left.
class EmptyPieceRemover : public engine::Component {
public:
    void Update() override;
};
