#pragma once

#include <span>
#include <variant>
#include <vector>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_math.h>
#include <box2d/b2_polygon_shape.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace engine {

// Maps a collider's own plane (offset included by the caller) into its body's frame:
// the scale of the body's object and the local transforms between the two objects.
class ShapeFrame {
public:
    explicit ShapeFrame(const glm::mat4& matrix) : matrix(matrix) {}

    b2Vec2 Point(glm::vec2 local) const;
    // A length in the plane, scaled by the larger of the two axis scales.
    float Length(float local) const;

private:
    glm::mat4 matrix;
};

// Box2D shapes built for one collider. Degenerate pieces (too small for Box2D to
// keep, as while an object is scaled from zero) are left out instead of failing. The shapes
// are held by value, so a list cleared and filled again allocates nothing.
class ShapeList {
public:
    void Clear() { shapes.clear(); }
    // A convex polygon of 3 to 8 points in any winding.
    void AddConvexPolygon(std::span<const b2Vec2> points);
    void AddCircle(b2Vec2 centre, float radius);
    void AddSegment(b2Vec2 from, b2Vec2 to);

    size_t Size() const { return shapes.size(); }
    const b2Shape& operator[](size_t i) const {
        return std::visit([](const auto& shape) -> const b2Shape& { return shape; }, shapes[i]);
    }

private:
    std::vector<std::variant<b2PolygonShape, b2CircleShape, b2EdgeShape>> shapes;
};

}  // namespace engine
