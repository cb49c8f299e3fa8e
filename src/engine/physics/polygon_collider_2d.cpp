/*
 * Keeps an outline and its split into convex index lists side by side, so the split is done once
 * per outline and each shape build only maps the indexed points into the body's frame.
 */
#include "engine/physics/polygon_collider_2d.h"

#include "engine/physics/polygon_pieces.h"
#include "engine/physics/shape_list.h"

namespace engine {

PolygonCollider2D::PolygonCollider2D()
    : PolygonCollider2D({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {}

// The split reads the member, not the parameter it was moved from, which relies on points being
// declared before pieces.
PolygonCollider2D::PolygonCollider2D(std::vector<glm::vec2> outline)
    : points(std::move(outline)), pieces(SplitIntoConvexPieces(points)) {}

void PolygonCollider2D::SetPoints(std::vector<glm::vec2> value) {
    pieces = SplitIntoConvexPieces(value);  // first, so a bad outline leaves the old one
    points = std::move(value);
    ShapeChanged();
}

void PolygonCollider2D::BuildShapes(const ShapeFrame& frame, ShapeList& out) const {
    std::vector<b2Vec2> mapped;
    for (const std::vector<size_t>& piece : pieces) {
        mapped.clear();
        for (size_t index : piece) mapped.push_back(frame.Point(Offset() + points[index]));
        out.AddConvexPolygon(mapped);
    }
}

}  // namespace engine
