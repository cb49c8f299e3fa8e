#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace engine {

// An axis-aligned box around its object's world position (x and y; z is not
// looked at), tested each fixed step against every live EdgeTriggerBody. Neither
// rotation nor scale changes it.
class EdgeTriggerBox : public Component {
public:
    EdgeTriggerBox(glm::vec2 size = glm::vec2(1.0f), glm::vec2 center = glm::vec2(0.0f))
        : size(size), center(center) {}

    glm::vec2 size;    // world units
    glm::vec2 center;  // offset from the object's world position

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
