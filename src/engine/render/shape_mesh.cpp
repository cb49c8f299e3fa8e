#include "engine/render/shape_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr int kDefaultCircleSegments = 40;
constexpr int kMinimumCircleSegments = 6;

int CircleSegments(const ShapeSpec& shape) {
    return shape.segments > 0 ? std::max(shape.segments, kMinimumCircleSegments) : kDefaultCircleSegments;
}

glm::vec2 OnEllipse(glm::vec2 radii, float radians) {
    return {radii.x * std::cos(radians), radii.y * std::sin(radians)};
}

// Appends `steps` + 1 points of an arc around `center`, counter-clockwise from `startRadians`.
void AppendArc(std::vector<glm::vec2>& outline, glm::vec2 center, float radius, float startRadians,
               float sweepRadians, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float angle = startRadians + sweepRadians * static_cast<float>(i) / static_cast<float>(steps);
        outline.push_back(center + OnEllipse({radius, radius}, angle));
    }
}

std::vector<glm::vec2> EllipseOutline(glm::vec2 radii, int segments) {
    std::vector<glm::vec2> outline;
    outline.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        outline.push_back(OnEllipse(radii, 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) /
                                               static_cast<float>(segments)));
    }
    return outline;
}

// A rectangle whose corners are arcs of `radius` (clamped to fit); radius 0 is a plain rectangle.
std::vector<glm::vec2> RoundedOutline(glm::vec2 size, float radius, int segments) {
    const glm::vec2 half = size * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const int steps = std::max(1, segments / 4);
    const float quarter = std::numbers::pi_v<float> * 0.5f;
    std::vector<glm::vec2> outline;
    AppendArc(outline, {half.x - r, half.y - r}, r, 0.0f, quarter, steps);
    AppendArc(outline, {-half.x + r, half.y - r}, r, quarter, quarter, steps);
    AppendArc(outline, {-half.x + r, -half.y + r}, r, 2.0f * quarter, quarter, steps);
    AppendArc(outline, {half.x - r, -half.y + r}, r, 3.0f * quarter, quarter, steps);
    return outline;
}

void AppendFan(const std::vector<glm::vec2>& outline, const Color& color, std::vector<Vertex>& triangles) {
    if (outline.size() < 3) return;
    glm::vec2 center{0.0f};
    for (const glm::vec2& p : outline) center += p;
    center /= static_cast<float>(outline.size());
    for (size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2& next = outline[(i + 1) % outline.size()];
        triangles.push_back({center, color});
        triangles.push_back({outline[i], color});
        triangles.push_back({next, color});
    }
}

// The band between two outlines of equal point count.
void AppendBand(const std::vector<glm::vec2>& outer, const Color& outerColor, const std::vector<glm::vec2>& inner,
                const Color& innerColor, std::vector<Vertex>& triangles) {
    for (size_t i = 0; i < outer.size(); ++i) {
        const size_t j = (i + 1) % outer.size();
        triangles.insert(triangles.end(), {{outer[i], outerColor}, {outer[j], outerColor}, {inner[i], innerColor}});
        triangles.insert(triangles.end(), {{inner[i], innerColor}, {outer[j], outerColor}, {inner[j], innerColor}});
    }
}

void AppendRing(const ShapeSpec& shape, const Color& color, std::vector<Vertex>& triangles) {
    const glm::vec2 outerRadii = shape.size * 0.5f;
    const glm::vec2 innerRadii = glm::max(outerRadii - glm::vec2(shape.thickness), glm::vec2(0.0f));
    const int segments = CircleSegments(shape);
    AppendBand(EllipseOutline(outerRadii, segments), color, EllipseOutline(innerRadii, segments), color, triangles);
}

void AppendGlow(const ShapeSpec& shape, const Color& color, std::vector<Vertex>& triangles) {
    // Three bands give a soft falloff: bright core, quick drop, long faint tail.
    const glm::vec2 radii = shape.size * 0.5f;
    const int segments = CircleSegments(shape);
    const auto core = EllipseOutline(radii * 0.25f, segments);
    const auto middle = EllipseOutline(radii * 0.55f, segments);
    const auto rim = EllipseOutline(radii, segments);
    const Color coreColor = color.WithAlpha(color.a * 0.85f);
    const Color middleColor = color.WithAlpha(color.a * 0.35f);
    for (size_t i = 0; i < core.size(); ++i) {
        triangles.insert(triangles.end(), {{{0.0f, 0.0f}, color}, {core[i], coreColor},
                                           {core[(i + 1) % core.size()], coreColor}});
    }
    AppendBand(middle, middleColor, core, coreColor, triangles);
    AppendBand(rim, color.WithAlpha(0.0f), middle, middleColor, triangles);
}

std::vector<glm::vec2> CapsuleOutline(glm::vec2 size, int segments) {
    return RoundedOutline(size, std::min(size.x, size.y) * 0.5f, segments);
}

}  // namespace

void TessellateShape(const ShapeSpec& shape, const Color& color, std::vector<Vertex>& triangles) {
    const bool hasArea = shape.size.x > 0.0f && shape.size.y > 0.0f;
    if (!hasArea && shape.kind != ShapeKind::Polygon) return;
    const glm::vec2 half = shape.size * 0.5f;
    switch (shape.kind) {
        case ShapeKind::Rectangle:
            AppendFan({{half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}, {half.x, -half.y}}, color, triangles);
            break;
        case ShapeKind::RoundedRectangle:
            AppendFan(RoundedOutline(shape.size, shape.cornerRadius, CircleSegments(shape)), color, triangles);
            break;
        case ShapeKind::Circle:
            AppendFan(EllipseOutline(half, CircleSegments(shape)), color, triangles);
            break;
        case ShapeKind::Ring:
            AppendRing(shape, color, triangles);
            break;
        case ShapeKind::Triangle:
            triangles.insert(triangles.end(), {{{0.0f, half.y}, color}, {{-half.x, -half.y}, color},
                                               {{half.x, -half.y}, color}});
            break;
        case ShapeKind::Capsule:
            AppendFan(CapsuleOutline(shape.size, CircleSegments(shape)), color, triangles);
            break;
        case ShapeKind::Polygon:
            AppendFan(shape.points, color, triangles);
            break;
        case ShapeKind::Glow:
            AppendGlow(shape, color, triangles);
            break;
    }
}

}  // namespace engine
