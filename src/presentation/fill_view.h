#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"

// Stretches a full-screen layer over the whole view, whatever the window's shape: a window far
// wider (or, with a fitted camera, taller) than any fixed size still shows no edge of it. The
// object and its children are drawn for `size` at scale 1 and stretched away from its origin, so a
// layer centred on it stays centred and one that starts at it keeps its start.
class FillView : public engine::Component {
public:
    // What the children cover at scale 1, in world units; an axis left at 0 keeps its scale.
    glm::vec2 size{0.0f};

    void Update() override;
};
