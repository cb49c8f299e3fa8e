#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    explicit BoxCollider2D(glm::vec2 size = glm::vec2(1.0f));

    glm::vec2 Size() const { return size; }
    // Both sides must be at least zero.
    void SetSize(glm::vec2 value);

protected:
    void BuildShapes(const ShapeFrame& frame, ShapeList& out) const override;

private:
    glm::vec2 size;
};

}  // namespace engine
