/*
 * Builds one circle at the collider's offset, with both centre and radius passed through the frame
 * that leads into the body.
 */
#include "engine/physics/circle_collider_2d.h"

#include <stdexcept>
#include <string>

#include "engine/physics/shape_list.h"

namespace engine {

namespace {

float CheckedRadius(float radius) {
    // The negated >= rejects NaN as well as negative values; zero passes.
    if (!(radius >= 0.0f)) {
        throw std::invalid_argument("CircleCollider2D radius must not be negative, got " + std::to_string(radius));
    }
    return radius;
}

}  // namespace

CircleCollider2D::CircleCollider2D(float radius) : radius(CheckedRadius(radius)) {}

void CircleCollider2D::SetRadius(float value) {
    radius = CheckedRadius(value);
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(const ShapeFrame& frame, ShapeList& out) const {
    out.AddCircle(frame.Point(Offset()), frame.Length(radius));
}

}  // namespace engine
