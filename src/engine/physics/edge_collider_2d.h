#pragma once

#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

// An open chain of two-sided segments through its points.
class EdgeCollider2D : public Collider2D {
public:
    // At least two points.
    explicit EdgeCollider2D(std::vector<glm::vec2> points = {{-0.5f, 0.0f}, {0.5f, 0.0f}});

    const std::vector<glm::vec2>& Points() const { return points; }
    void SetPoints(std::vector<glm::vec2> value);

protected:
    void BuildShapes(const ShapeFrame& frame, ShapeList& out) const override;

private:
    std::vector<glm::vec2> points;
};

}  // namespace engine
