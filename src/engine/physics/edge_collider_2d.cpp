/*
 * Builds one segment between each two neighbouring points, shifted by the offset and mapped into
 * the body's frame. The last point is not joined to the first.
 */
#include "engine/physics/edge_collider_2d.h"

#include <stdexcept>
#include <string>

#include "engine/physics/shape_list.h"

namespace engine {

namespace {

std::vector<glm::vec2> CheckedPoints(std::vector<glm::vec2> points) {
    if (points.size() < 2) {
        throw std::invalid_argument("EdgeCollider2D needs at least 2 points, got " + std::to_string(points.size()));
    }
    return points;
}

}  // namespace

EdgeCollider2D::EdgeCollider2D(std::vector<glm::vec2> points) : points(CheckedPoints(std::move(points))) {}

void EdgeCollider2D::SetPoints(std::vector<glm::vec2> value) {
    points = CheckedPoints(std::move(value));
    ShapeChanged();
}

void EdgeCollider2D::BuildShapes(const ShapeFrame& frame, ShapeList& out) const {
    // Three points give two segments, 0 to 1 and 1 to 2.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        out.AddSegment(frame.Point(Offset() + points[i]), frame.Point(Offset() + points[i + 1]));
    }
}

}  // namespace engine
