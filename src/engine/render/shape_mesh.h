#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/color.h"
#include "engine/render/draw_list.h"

namespace engine {

enum class ShapeKind {
    Rectangle,
    RoundedRectangle,
    Circle,  // an ellipse filling the size
    Ring,
    Triangle,  // pointing up
    Capsule,   // rounded along its longer side
    Polygon,   // convex, from `points`
    Glow,      // a soft disc fading from the colour at the centre to nothing at the rim
};

// A procedural shape centred on its object's origin, in local units.
struct ShapeSpec {
    ShapeKind kind = ShapeKind::Rectangle;
    glm::vec2 size{1.0f, 1.0f};
    float cornerRadius = 0.1f;
    // Ring width, from the outer edge inwards.
    float thickness = 0.1f;
    // Polygon corners in order, in local units (the size does not apply).
    std::vector<glm::vec2> points;
    // Segments of a full circle; 0 picks a default.
    int segments = 0;

    bool operator==(const ShapeSpec&) const = default;
};

// Appends the shape's triangles, three vertices each, coloured `color`. Shapes that cannot be
// drawn (a polygon of fewer than three points, an empty size) add nothing.
void TessellateShape(const ShapeSpec& shape, const Color& color, std::vector<Vertex>& triangles);

}  // namespace engine
