#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/bounds_2d.h"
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
    // Segments of a full circle; 0 lets the drawing pick them by the shape's size on screen.
    int segments = 0;

    bool operator==(const ShapeSpec&) const = default;
};

inline constexpr int kDefaultCircleSegments = 40;

// Appends the shape's triangles, three vertices each, coloured `color`. Shapes that cannot be
// drawn (a polygon of fewer than three points, an empty size) add nothing. Curves take
// `shape.segments`, or `segmentsWhenUnset` when the shape leaves them to the drawing.
void TessellateShape(const ShapeSpec& shape, const Color& color, std::vector<Vertex>& triangles,
                     int segmentsWhenUnset = kDefaultCircleSegments);

// The box every tessellation of the shape lies in, whatever its segments: what a renderer can
// cull by before it tessellates.
Bounds2D ShapeBounds(const ShapeSpec& shape);

// Replaces `mesh` with the shape's triangles in white. When they outgrow its room, it takes twice
// what they need, so that the next finer step (at most twice the segments, as a shape grows on
// screen) fits without allocating in the middle of play.
void RetessellateShape(const ShapeSpec& shape, std::vector<Vertex>& mesh, int segments);
// The same for a shape of one colour (any kind but a glow), as its triangles' corners alone:
// a third of the bytes for the draw loop to read.
void RetessellateCorners(const ShapeSpec& shape, std::vector<glm::vec2>& corners, int segments);

// Whether the triangles of a shape of this kind together make one convex area.
MeshShape MeshShapeOf(ShapeKind kind);

// Radius of the circle the shape's visible curves follow (its corners, its ends, its rim; a
// glow's middle band), in local units; 0 for shapes of straight edges only.
float CurveRadius(const ShapeSpec& shape);

// A glow's alpha at `radiusFraction` of its radius (0 at the centre, 1 at the rim), as a part
// of its colour's alpha: bright core, quick drop, long faint tail to nothing at the rim.
float GlowAlphaAt(float radiusFraction);

// Segments for a full circle `radiusPixels` across on screen: enough that no edge strays much
// more than half a pixel from the curve, on a few fixed steps so that a shape that grows or
// shrinks is tessellated again only now and then.
int CircleSegmentsFor(float radiusPixels);

}  // namespace engine
