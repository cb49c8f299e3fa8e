#include "engine/render/shape_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

namespace engine {

namespace {

constexpr int kMinimumCircleSegments = 6;
constexpr float kQuarterTurn = std::numbers::pi_v<float> * 0.5f;
// A glow's bands, as parts of its radius, and their alpha as parts of the colour's.
constexpr float kGlowCore = 0.25f;
constexpr float kGlowMiddle = 0.55f;
constexpr float kGlowCoreAlpha = 0.85f;
constexpr float kGlowMiddleAlpha = 0.35f;

int CircleSegments(const ShapeSpec& shape, int segmentsWhenUnset) {
    const int segments = shape.segments > 0 ? shape.segments : segmentsWhenUnset;
    return std::max(segments, kMinimumCircleSegments);
}

glm::vec2 OnEllipse(glm::vec2 radii, float radians) {
    return {radii.x * std::cos(radians), radii.y * std::sin(radians)};
}

// The outlines below are closed and counter-clockwise, and work out each point when asked, so
// that tessellating allocates nothing but the triangles it appends.
class EllipseOutline {
public:
    EllipseOutline(glm::vec2 radii, int segments) : radii(radii), segments(segments) {}
    size_t size() const { return static_cast<size_t>(segments); }
    glm::vec2 operator[](size_t i) const {
        return OnEllipse(radii, 4.0f * kQuarterTurn * static_cast<float>(i) / static_cast<float>(segments));
    }

private:
    glm::vec2 radii;
    int segments;
};

// A rectangle whose corners are quarter arcs of `radius` (clamped to fit), each in a quarter of
// the circle's segments rounded up, so that no chord strays further than the circle's would
// (a tiny capsule would otherwise end in a point). Where two arcs meet
// with no straight edge between them (the ends of a capsule) their shared point is kept once.
class RoundedOutline {
public:
    RoundedOutline(glm::vec2 size, float radius, int segments)
        : half(size * 0.5f), radius(std::clamp(radius, 0.0f, std::min(half.x, half.y))), steps(std::max(1, (segments + 3) / 4)) {
        const bool noSide = half.y - this->radius <= 0.0f;
        const bool noTop = half.x - this->radius <= 0.0f;
        // Corner c starts after the edge that ends at it: right, top, left, bottom.
        const std::array<bool, 4> joined{noSide, noTop, noSide, noTop};
        for (size_t c = 0; c < 4; ++c) {
            firstStep[c] = joined[c] ? 1 : 0;
            total += static_cast<size_t>(steps + 1 - firstStep[c]);
        }
    }
    size_t size() const { return total; }
    glm::vec2 operator[](size_t i) const {
        size_t corner = 0;
        while (i >= static_cast<size_t>(steps + 1 - firstStep[corner])) i -= static_cast<size_t>(steps + 1 - firstStep[corner++]);
        const int step = static_cast<int>(i) + firstStep[corner];
        const glm::vec2 sign{corner == 0 || corner == 3 ? 1.0f : -1.0f, corner < 2 ? 1.0f : -1.0f};
        const glm::vec2 center = sign * (half - glm::vec2(radius));
        const float angle = kQuarterTurn * (static_cast<float>(corner) + static_cast<float>(step) / static_cast<float>(steps));
        return center + OnEllipse({radius, radius}, angle);
    }

private:
    glm::vec2 half;
    float radius;
    int steps;
    std::array<int, 4> firstStep{};
    size_t total = 0;
};

// Lower left first, so that a rectangle splits along the diagonal from its upper left to its
// lower right: that is the pair a software renderer recognises and fills as one rectangle.
class RectangleOutline {
public:
    explicit RectangleOutline(glm::vec2 size) : half(size * 0.5f) {}
    size_t size() const { return 4; }
    glm::vec2 operator[](size_t i) const {
        constexpr std::array<glm::vec2, 4> corners{glm::vec2(-1.0f, -1.0f), glm::vec2(1.0f, -1.0f), glm::vec2(1.0f, 1.0f),
                                                   glm::vec2(-1.0f, 1.0f)};
        return corners[i] * half;
    }

private:
    glm::vec2 half;
};

// Triangles zig-zagging across a convex outline from its first point (0, 1, n-1, 2, n-2, ...):
// n - 2 triangles, each spanning the shape, so none has a box much larger than its share.
template <class Outline>
void AppendConvex(const Outline& outline, const Color& color, std::vector<Vertex>& triangles) {
    const size_t n = outline.size();
    if (n < 3) return;
    const auto zigZag = [n](size_t k) { return k % 2 == 1 ? (k + 1) / 2 : (n - k / 2) % n; };
    for (size_t k = 0; k + 2 < n; ++k) {
        triangles.insert(triangles.end(),
                         {{outline[zigZag(k)], color}, {outline[zigZag(k + 1)], color}, {outline[zigZag(k + 2)], color}});
    }
}

// The band between two outlines of equal point count.
template <class Outline>
void AppendBand(const Outline& outer, const Color& outerColor, const Outline& inner, const Color& innerColor,
                std::vector<Vertex>& triangles) {
    for (size_t i = 0; i < outer.size(); ++i) {
        const size_t j = (i + 1) % outer.size();
        triangles.insert(triangles.end(), {{outer[i], outerColor}, {outer[j], outerColor}, {inner[i], innerColor}});
        triangles.insert(triangles.end(), {{inner[i], innerColor}, {outer[j], outerColor}, {inner[j], innerColor}});
    }
}

void AppendRing(const ShapeSpec& shape, const Color& color, int segments, std::vector<Vertex>& triangles) {
    const glm::vec2 outerRadii = shape.size * 0.5f;
    const glm::vec2 innerRadii = glm::max(outerRadii - glm::vec2(shape.thickness), glm::vec2(0.0f));
    AppendBand(EllipseOutline(outerRadii, segments), color, EllipseOutline(innerRadii, segments), color, triangles);
}

void AppendGlow(const ShapeSpec& shape, const Color& color, int segments, std::vector<Vertex>& triangles) {
    const glm::vec2 radii = shape.size * 0.5f;
    const EllipseOutline core(radii * kGlowCore, segments);
    const EllipseOutline middle(radii * kGlowMiddle, segments);
    const EllipseOutline rim(radii, segments);
    const Color coreColor = color.WithAlpha(color.a * kGlowCoreAlpha);
    const Color middleColor = color.WithAlpha(color.a * kGlowMiddleAlpha);
    for (size_t i = 0; i < core.size(); ++i) {
        triangles.insert(triangles.end(), {{{0.0f, 0.0f}, color}, {core[i], coreColor},
                                           {core[(i + 1) % core.size()], coreColor}});
    }
    AppendBand(middle, middleColor, core, coreColor, triangles);
    AppendBand(rim, color.WithAlpha(0.0f), middle, middleColor, triangles);
}

}  // namespace

void TessellateShape(const ShapeSpec& shape, const Color& color, std::vector<Vertex>& triangles,
                     int segmentsWhenUnset) {
    const bool hasArea = shape.size.x > 0.0f && shape.size.y > 0.0f;
    if (!hasArea && shape.kind != ShapeKind::Polygon) return;
    const int segments = CircleSegments(shape, segmentsWhenUnset);
    const glm::vec2 half = shape.size * 0.5f;
    switch (shape.kind) {
        case ShapeKind::Rectangle:
            AppendConvex(RectangleOutline(shape.size), color, triangles);
            break;
        case ShapeKind::RoundedRectangle:
            if (CurveRadius(shape) > 0.0f) {
                AppendConvex(RoundedOutline(shape.size, shape.cornerRadius, segments), color, triangles);
            } else {
                AppendConvex(RectangleOutline(shape.size), color, triangles);
            }
            break;
        case ShapeKind::Circle:
            AppendConvex(EllipseOutline(half, segments), color, triangles);
            break;
        case ShapeKind::Ring:
            AppendRing(shape, color, segments, triangles);
            break;
        case ShapeKind::Triangle:
            triangles.insert(triangles.end(), {{{0.0f, half.y}, color}, {{-half.x, -half.y}, color},
                                               {{half.x, -half.y}, color}});
            break;
        case ShapeKind::Capsule:
            AppendConvex(RoundedOutline(shape.size, std::min(shape.size.x, shape.size.y) * 0.5f, segments), color,
                         triangles);
            break;
        case ShapeKind::Polygon:
            AppendConvex(std::span<const glm::vec2>(shape.points), color, triangles);
            break;
        case ShapeKind::Glow:
            AppendGlow(shape, color, segments, triangles);
            break;
    }
}

void RetessellateShape(const ShapeSpec& shape, std::vector<Vertex>& mesh, int segments) {
    const size_t room = mesh.capacity();
    mesh.clear();
    TessellateShape(shape, colors::kWhite, mesh, segments);
    if (mesh.capacity() != room) mesh.reserve(2 * mesh.size());
}

void RetessellateCorners(const ShapeSpec& shape, std::vector<glm::vec2>& corners, int segments) {
    // The tessellation writes coloured vertices; this list keeps its room between calls.
    thread_local std::vector<Vertex> triangles;
    triangles.clear();
    TessellateShape(shape, colors::kWhite, triangles, segments);
    if (triangles.size() > corners.capacity()) corners.reserve(2 * triangles.size());
    corners.resize(triangles.size());
    std::ranges::transform(triangles, corners.begin(), &Vertex::position);
}

Bounds2D ShapeBounds(const ShapeSpec& shape) {
    Bounds2D bounds;
    if (shape.kind == ShapeKind::Polygon) {
        for (const glm::vec2 point : shape.points) bounds.Include(point);
    } else {
        bounds.Include(-0.5f * shape.size);
        bounds.Include(0.5f * shape.size);
    }
    return bounds;
}

MeshShape MeshShapeOf(ShapeKind kind) {
    return kind == ShapeKind::Ring || kind == ShapeKind::Glow ? MeshShape::Any : MeshShape::Convex;
}

float CurveRadius(const ShapeSpec& shape) {
    const glm::vec2 half = shape.size * 0.5f;
    switch (shape.kind) {
        case ShapeKind::Circle:
        case ShapeKind::Ring: return std::max(half.x, half.y);
        // The rim fades to nothing, so the outline that can be seen is the middle band's.
        case ShapeKind::Glow: return kGlowMiddle * std::max(half.x, half.y);
        case ShapeKind::RoundedRectangle: return std::clamp(shape.cornerRadius, 0.0f, std::min(half.x, half.y));
        case ShapeKind::Capsule: return std::min(half.x, half.y);
        case ShapeKind::Rectangle:
        case ShapeKind::Triangle:
        case ShapeKind::Polygon: return 0.0f;
    }
    return 0.0f;
}

// Linear between the bands, as the tessellated glow's triangles blend their corners.
float GlowAlphaAt(float radiusFraction) {
    const float r = std::max(radiusFraction, 0.0f);
    if (r >= 1.0f) return 0.0f;
    if (r >= kGlowMiddle) return kGlowMiddleAlpha * (1.0f - r) / (1.0f - kGlowMiddle);
    if (r >= kGlowCore) {
        return kGlowCoreAlpha + (kGlowMiddleAlpha - kGlowCoreAlpha) * (r - kGlowCore) / (kGlowMiddle - kGlowCore);
    }
    return 1.0f + (kGlowCoreAlpha - 1.0f) * r / kGlowCore;
}

int CircleSegmentsFor(float radiusPixels) {
    constexpr std::array kSteps{kMinimumCircleSegments, 8, 12, 16, 24, 32, 48, 64, 96, 128};
    constexpr float kLargestStray = 0.5f;
    // A chord of 2 pi / n strays r (1 - cos(pi / n)) from the arc: the largest radius each step
    // serves, worked out once, since every curve on screen asks every frame.
    static const std::array<float, kSteps.size()> kLargestRadius = [&] {
        std::array<float, kSteps.size()> radii{};
        for (size_t i = 0; i < kSteps.size(); ++i) {
            radii[i] = kLargestStray / (1.0f - std::cos(std::numbers::pi_v<float> / static_cast<float>(kSteps[i])));
        }
        return radii;
    }();
    for (size_t i = 0; i < kSteps.size(); ++i) {
        if (radiusPixels <= kLargestRadius[i]) return kSteps[i];
    }
    return kSteps.back();
}

}  // namespace engine
