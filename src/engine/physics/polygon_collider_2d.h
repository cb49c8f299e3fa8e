#pragma once

#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

// A simple polygon, convex or not, given by its outline in either winding.
class PolygonCollider2D : public Collider2D {
public:
    // A unit square by default.
    PolygonCollider2D();
    // Throws std::invalid_argument when the outline is not a simple polygon with area.
    explicit PolygonCollider2D(std::vector<glm::vec2> points);

    const std::vector<glm::vec2>& Points() const { return points; }
    void SetPoints(std::vector<glm::vec2> value);

protected:
    void BuildShapes(const ShapeFrame& frame, ShapeList& out) const override;

private:
    std::vector<glm::vec2> points;
    std::vector<std::vector<size_t>> pieces;
};

}  // namespace engine
