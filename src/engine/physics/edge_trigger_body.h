#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace engine {

// Marks an object that EdgeTriggerBoxes detect: when its own box (a point with the
// default zero size) starts to overlap one, both objects get OnTriggerEnter with the
// other. Disabling it ends the detection.
class EdgeTriggerBody : public Component {
public:
    EdgeTriggerBody(glm::vec2 size = glm::vec2(0.0f), glm::vec2 center = glm::vec2(0.0f))
        : size(size), center(center) {}

    glm::vec2 size;    // world units
    glm::vec2 center;  // offset from the object's world position

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
