/*
 * Cuts an outline into convex index lists by ear clipping, unless it is already convex and small
 * enough to use whole. The signed area comes first: it rejects flat outlines, and its sign gives
 * the winding that the later steps depend on. Triangulation works on a ring of indices in
 * counter-clockwise order, removing one corner per pass until three are left. The points are never
 * reordered, so the results index the caller's outline.
 */
#include "engine/physics/polygon_pieces.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// A limit above b2_maxPolygonVertices would let through pieces that ShapeList::AddConvexPolygon
// leaves out without an error.
constexpr size_t kMaximumPolygonPoints = 8;
constexpr float kCollinear = 1e-9f;

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum: a unit square gives 2 counter-clockwise and -2 clockwise.
float TwiceSignedArea(std::span<const glm::vec2> points) {
    float sum = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) sum += Cross(points[i], points[(i + 1) % points.size()]);
    return sum;
}

// Turn at b walking a → b → c; positive is a left (convex) turn in a counter-clockwise outline.
float Turn(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return Cross(b - a, c - b); }

bool IsConvex(std::span<const glm::vec2> points, float winding) {
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        // Multiplying by winding makes a clockwise outline's right turns count as convex; a zero
        // turn passes, so extra points along a straight side are allowed.
        if (Turn(points[i], points[(i + 1) % n], points[(i + 2) % n]) * winding < 0.0f) return false;
    }
    return true;
}

// Expects a counter-clockwise triangle and counts its border as inside, so a corner touching the
// cut also blocks an ear.
bool InsideTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

bool IsEar(std::span<const glm::vec2> points, const std::vector<size_t>& ring, size_t at) {
    const size_t n = ring.size();
    const glm::vec2 a = points[ring[(at + n - 1) % n]];
    const glm::vec2 b = points[ring[at]];
    const glm::vec2 c = points[ring[(at + 1) % n]];
    for (size_t other = 0; other < n; ++other) {
        if (other == at || other == (at + 1) % n || other == (at + n - 1) % n) continue;
        if (InsideTriangle(points[ring[other]], a, b, c)) return false;
    }
    return true;
}

std::vector<std::vector<size_t>> Triangulate(std::span<const glm::vec2> points, float winding) {
    std::vector<size_t> ring(points.size());
    std::iota(ring.begin(), ring.end(), size_t{0});
    if (winding < 0.0f) std::reverse(ring.begin(), ring.end());

    std::vector<std::vector<size_t>> triangles;
    while (ring.size() > 3) {
        bool clipped = false;
        for (size_t at = 0; at < ring.size() && !clipped; ++at) {
            const size_t n = ring.size();
            const size_t before = ring[(at + n - 1) % n];
            const size_t after = ring[(at + 1) % n];
            const float turn = Turn(points[before], points[ring[at]], points[after]);
            if (std::fabs(turn) <= kCollinear) {
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(at));  // adds no area
                clipped = true;
            } else if (turn > 0.0f && IsEar(points, ring, at)) {
                triangles.push_back({before, ring[at], after});
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(at));
                clipped = true;
            }
        }
        // A simple polygon has an ear whenever more than three corners remain, so a full pass that
        // clips nothing is taken as a crossing.
        if (!clipped) throw std::invalid_argument("PolygonCollider2D outline crosses itself");
    }
    triangles.push_back(ring);
    return triangles;
}

}  // namespace

std::vector<std::vector<size_t>> SplitIntoConvexPieces(std::span<const glm::vec2> points) {
    if (points.size() < 3) {
        throw std::invalid_argument("PolygonCollider2D needs at least 3 points, got " +
                                    std::to_string(points.size()));
    }
    const float area = TwiceSignedArea(points);
    // Lobes of opposite winding cancel: (0,0), (1,1), (1,0), (0,1) sums to 0 - 1 + 1 + 0 and is
    // rejected here.
    if (std::fabs(area) <= kCollinear) throw std::invalid_argument("PolygonCollider2D outline has no area");
    const float winding = area > 0.0f ? 1.0f : -1.0f;
    if (points.size() <= kMaximumPolygonPoints && IsConvex(points, winding)) {
        std::vector<size_t> all(points.size());
        std::iota(all.begin(), all.end(), size_t{0});
        return {all};
    }
    return Triangulate(points, winding);
}

}  // namespace engine
