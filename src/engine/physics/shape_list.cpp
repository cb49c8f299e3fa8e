/*
 * Turns geometry already mapped into a body's frame into Box2D shapes, after dropping what is too
 * small for Box2D to keep. ShapeFrame does the mapping for points and lengths. A dropped piece
 * raises no error, so the list can end up shorter than the number of calls that filled it.
 */
#include "engine/physics/shape_list.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

namespace {

float TwiceSignedArea(std::span<const b2Vec2> points) {
    float sum = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        sum += b2Cross(points[i], points[(i + 1) % points.size()]);
    }
    return sum;
}

// Box2D welds points closer than its slop and would replace a collapsed hull with a
// unit box, so such polygons must never reach it.
bool KeepsItsShape(std::span<const b2Vec2> points) {
    // Welding goes by distance, so every pair is compared, not just neighbours: 28 pairs at most
    // for 8 points.
    for (size_t i = 0; i < points.size(); ++i) {
        for (size_t j = i + 1; j < points.size(); ++j) {
            if (b2DistanceSquared(points[i], points[j]) <= b2_linearSlop * b2_linearSlop) return false;
        }
    }
    // Catches slivers whose points are far apart but nearly in line.
    return std::fabs(TwiceSignedArea(points)) > 2.0f * b2_linearSlop * b2_linearSlop;
}

}  // namespace

b2Vec2 ShapeFrame::Point(glm::vec2 local) const {
    const glm::vec4 mapped = matrix * glm::vec4(local, 0.0f, 1.0f);
    return b2Vec2(mapped.x, mapped.y);
}

float ShapeFrame::Length(float local) const {
    // The columns are the mapped x and y axes; scales of 2 and 3 turn a radius of 0.5 into 1.5.
    const float scale = std::max(glm::length(glm::vec2(matrix[0])), glm::length(glm::vec2(matrix[1])));
    return local * scale;
}

void ShapeList::AddConvexPolygon(std::span<const b2Vec2> points) {
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices || !KeepsItsShape(points)) return;
    b2PolygonShape polygon;
    polygon.Set(points.data(), static_cast<int32>(points.size()));
    shapes.emplace_back(polygon);
}

void ShapeList::AddCircle(b2Vec2 centre, float radius) {
    if (!(radius > b2_linearSlop)) return;
    b2CircleShape circle;
    circle.m_p = centre;
    circle.m_radius = radius;
    shapes.emplace_back(circle);
}

void ShapeList::AddSegment(b2Vec2 from, b2Vec2 to) {
    if (b2DistanceSquared(from, to) <= b2_linearSlop * b2_linearSlop) return;
    b2EdgeShape edge;
    edge.SetTwoSided(from, to);
    shapes.emplace_back(edge);
}

}  // namespace engine
