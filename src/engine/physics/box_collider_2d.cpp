/*
 * Builds a rectangle centred on the collider's offset and hands its four corners, mapped into the
 * body's frame, to the shape list as one convex polygon.
 */
#include "engine/physics/box_collider_2d.h"

#include <array>
#include <stdexcept>
#include <string>

#include "engine/physics/shape_list.h"

namespace engine {

namespace {

glm::vec2 CheckedSize(glm::vec2 size) {
    // Written as a negated >= so that a NaN side, which fails the comparison, is rejected along
    // with negative ones; zero passes.
    if (!(size.x >= 0.0f && size.y >= 0.0f)) {
        throw std::invalid_argument("BoxCollider2D size must not be negative, got (" + std::to_string(size.x) +
                                    ", " + std::to_string(size.y) + ")");
    }
    return size;
}

}  // namespace

BoxCollider2D::BoxCollider2D(glm::vec2 size) : size(CheckedSize(size)) {}

void BoxCollider2D::SetSize(glm::vec2 value) {
    size = CheckedSize(value);
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(const ShapeFrame& frame, ShapeList& out) const {
    const glm::vec2 half = size * 0.5f;
    const std::array<b2Vec2, 4> corners{
        frame.Point(Offset() + glm::vec2(-half.x, -half.y)), frame.Point(Offset() + glm::vec2(half.x, -half.y)),
        frame.Point(Offset() + glm::vec2(half.x, half.y)), frame.Point(Offset() + glm::vec2(-half.x, half.y))};
    out.AddConvexPolygon(corners);
}

}  // namespace engine
