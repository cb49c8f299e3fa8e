/*
 * Checks the triangles that shapes are tessellated into, without an engine or a window. Meshes are
 * plain vertex lists with three vertices to a triangle, and they are measured by area, by extent
 * and by the angles between neighbouring points. Several tests guard agreements with other code:
 * bounds used for culling, glow alpha, segment counts that follow the size on screen, and the
 * diagonal a rectangle is split on.
 */
#include "engine/render/shape_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Adds up half the cross product of two edges of each triangle. The absolute value makes winding
// irrelevant, and overlapping triangles count twice, so a mesh that covers itself shows as too
// large.
float Area(const std::vector<Vertex>& triangles) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec2 a = triangles[i + 1].position - triangles[i].position;
        const glm::vec2 b = triangles[i + 2].position - triangles[i].position;
        area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

ShapeSpec Shape(ShapeKind kind, glm::vec2 size, float cornerRadius = 0.1f, float thickness = 0.1f) {
    ShapeSpec shape;
    shape.kind = kind;
    shape.size = size;
    shape.cornerRadius = cornerRadius;
    shape.thickness = thickness;
    return shape;
}

// Sprites cull by ShapeBounds before they tessellate.
TEST(ShapeMeshTest, ShapesCoverTheirAreaWithinTheirBounds) {
    struct Case {
        const char* name;
        ShapeSpec shape;
        float area;
    };
    ShapeSpec square;
    square.kind = ShapeKind::Polygon;
    square.points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Rounding four corners of radius 0.25 removes (4 - pi) * 0.0625, about 0.05. The ring is a
    // circle of radius 1 less one of 0.5, and the capsule is a 1 by 2 middle plus a full circle of
    // radius 0.5.
    const Case cases[] = {
        {"rectangle", Shape(ShapeKind::Rectangle, {2.0f, 1.0f}), 2.0f},
        {"rounded rectangle", Shape(ShapeKind::RoundedRectangle, {2.0f, 1.0f}, 0.25f), 2.0f - (4.0f - kPi) * 0.0625f},
        {"circle", Shape(ShapeKind::Circle, {2.0f, 2.0f}), kPi},
        {"ellipse", Shape(ShapeKind::Circle, {4.0f, 2.0f}), 2.0f * kPi},
        {"ring", Shape(ShapeKind::Ring, {2.0f, 2.0f}, 0.0f, 0.5f), kPi * 0.75f},
        {"triangle", Shape(ShapeKind::Triangle, {2.0f, 1.0f}), 1.0f},
        {"capsule", Shape(ShapeKind::Capsule, {1.0f, 3.0f}), 2.0f + kPi * 0.25f},
        {"glow", Shape(ShapeKind::Glow, {2.0f, 2.0f}), kPi},
        {"polygon", square, 1.0f},
    };
    for (const Case& c : cases) {
        std::vector<Vertex> triangles;
        TessellateShape(c.shape, colors::kWhite, triangles);
        EXPECT_EQ(triangles.size() % 3, 0u) << c.name;
        // Chords cut slightly inside a curve, so areas come out a little small; one percent covers
        // that.
        EXPECT_NEAR(Area(triangles), c.area, c.area * 0.01f) << c.name;
        const Bounds2D bounds = ShapeBounds(c.shape).Grown(1e-5f);
        // Bounds do not know the segment count, so they must hold for a coarse mesh as well as a
        // fine one.
        for (const int segments : {6, 128}) {
            // Tessellation adds to the list and does not empty it.
            triangles.clear();
            TessellateShape(c.shape, colors::kWhite, triangles, segments);
            for (const Vertex& vertex : triangles) {
                // A box shrunk to one point overlaps the bounds only if that point lies in them.
                EXPECT_TRUE(bounds.Overlaps({vertex.position, vertex.position})) << c.name << " at " << segments;
            }
        }
    }
}

TEST(ShapeMeshTest, ShapesThatCannotBeDrawnAddNothing) {
    ShapeSpec line;
    line.kind = ShapeKind::Polygon;
    // Two points enclose no area; the other shape has width but no height.
    line.points = {{0, 0}, {1, 1}};
    ShapeSpec flat;
    flat.size = {1.0f, 0.0f};
    for (const ShapeSpec& shape : {line, flat}) {
        std::vector<Vertex> triangles;
        TessellateShape(shape, colors::kWhite, triangles);
        EXPECT_TRUE(triangles.empty());
    }
}

// The backend draws a sprite's glow from GlowAlphaAt, particles from the mesh: the two must agree.
TEST(ShapeMeshTest, GlowFadesToNothingAtTheRimAsGlowAlphaAtSays) {
    std::vector<Vertex> triangles;
    TessellateShape(Shape(ShapeKind::Glow, {2.0f, 2.0f}), {1, 1, 1, 0.8f}, triangles);
    for (const Vertex& vertex : triangles) {
        // Size 2 means a rim at radius 1, so the distance from the centre can go straight into
        // GlowAlphaAt.
        const float radius = std::hypot(vertex.position.x, vertex.position.y);
        if (radius < 1e-6f) {
            EXPECT_FLOAT_EQ(vertex.color.a, 0.8f);
        } else if (radius > 0.999f) {
            EXPECT_FLOAT_EQ(vertex.color.a, 0.0f);
        }
        // The shape's own alpha scales the fade: 0.8 in the middle and less further out.
        EXPECT_NEAR(vertex.color.a, 0.8f * GlowAlphaAt(radius), 1e-5f) << "at radius " << radius;
    }
    // Past the rim the value stays at zero and does not turn negative.
    EXPECT_EQ(GlowAlphaAt(1.5f), 0.0f);
}

TEST(ShapeMeshTest, CurvesTakeAsManySegmentsAsTheirSizeOnScreenNeeds) {
    int previous = 0;
    for (const float radiusPixels : {0.0f, 2.0f, 8.0f, 30.0f, 120.0f, 500.0f}) {
        const int segments = CircleSegmentsFor(radiusPixels);
        // A larger circle may never get fewer segments than a smaller one.
        EXPECT_GE(segments, previous) << radiusPixels;
        // A chord of the circle strays at most about half a pixel from it.
        EXPECT_LE(radiusPixels * (1.0f - std::cos(kPi / static_cast<float>(segments))), 0.5f) << radiusPixels;
        previous = segments;
    }
    // Six chords on a radius of 3 pixels stray by 3 * (1 - cos 30°), about 0.4 pixels, which is
    // within the limit above.
    EXPECT_EQ(CircleSegmentsFor(3.0f), 6) << "a speck needs no round outline";
    EXPECT_EQ(CircleSegmentsFor(100.0f), CircleSegmentsFor(101.0f)) << "a growing shape keeps its mesh a while";

    ShapeSpec circle = Shape(ShapeKind::Circle, {2.0f, 2.0f});
    // Refers to circle itself and not a copy, so setting its segments further down changes what
    // later calls return.
    const auto vertices = [&](int segmentsWhenUnset) {
        std::vector<Vertex> triangles;
        TessellateShape(circle, colors::kWhite, triangles, segmentsWhenUnset);
        return triangles.size();
    };
    EXPECT_LT(vertices(8), vertices(32));
    circle.segments = 12;
    EXPECT_EQ(vertices(8), vertices(32)) << "segments the shape sets itself win";
    // Straight-edged shapes have no curve and report 0; the capsule reports half its width.
    EXPECT_EQ(CurveRadius(Shape(ShapeKind::Rectangle, {4.0f, 2.0f})), 0.0f);
    EXPECT_EQ(CurveRadius(Shape(ShapeKind::Capsule, {1.0f, 3.0f})), 0.5f);
    EXPECT_LT(CurveRadius(Shape(ShapeKind::Glow, {2.0f, 2.0f})), 0.6f) << "a glow's rim fades out: its middle band counts";
}

// A quarter arc takes no fewer chords than a quarter of the circle's, so no chord strays further:
// the end of a capsule few pixels wide stays round instead of coming to a point.
TEST(ShapeMeshTest, RoundedCornersAreAsFineAsTheirCircle) {
    for (const int segments : {6, 8, 10, 32}) {
        ShapeSpec capsule = Shape(ShapeKind::Capsule, {1.0f, 3.0f});
        capsule.segments = segments;
        std::vector<Vertex> triangles;
        TessellateShape(capsule, colors::kWhite, triangles);
        // The angles of the top end's points about its centre, (0, 1).
        std::vector<float> angles;
        for (const Vertex& vertex : triangles) {
            const glm::vec2 fromCentre = vertex.position - glm::vec2(0.0f, 1.0f);
            // Keeps the upper half only. Clamping y matters at the left end, where a tiny negative
            // value would make atan2 jump from pi to -pi.
            if (fromCentre.y >= -1e-5f) angles.push_back(std::atan2(std::max(fromCentre.y, 0.0f), fromCentre.x));
        }
        std::ranges::sort(angles);
        float widest = 0.0f;
        // Sorted angles make each gap the span of one chord, and repeated points just add gaps of
        // zero.
        for (size_t i = 1; i < angles.size(); ++i) widest = std::max(widest, angles[i] - angles[i - 1]);
        // With 10 segments a quarter would take 2.5 chords. Rounding up to 3 gives 30 degrees,
        // within the limit of 36, while rounding down to 2 would give 45 and fail.
        EXPECT_LE(widest, 2.0f * kPi / static_cast<float>(segments) + 1e-4f) << segments << " segments";
    }
}

// The software renderer fills two triangles as one rectangle only when they share the diagonal
// from the upper left corner to the lower right one.
TEST(ShapeMeshTest, ARectangleIsTwoTrianglesOnItsFallingDiagonal) {
    std::vector<Vertex> triangles;
    TessellateShape(Shape(ShapeKind::Rectangle, {2.0f, 1.0f}), colors::kWhite, triangles);
    ASSERT_EQ(triangles.size(), 6u);
    // True when both triangles have the corner, that is, when it is an end of the shared diagonal.
    // The first triangle starts at vertex 0 and the second at 3.
    const auto inBoth = [&](glm::vec2 corner) {
        const auto has = [&](size_t first) {
            return std::ranges::any_of(std::span(triangles).subspan(first, 3),
                                       [&](const Vertex& v) { return v.position == corner; });
        };
        return has(0) && has(3);
    };
    EXPECT_TRUE(inBoth({-1.0f, 0.5f}));
    EXPECT_TRUE(inBoth({1.0f, -0.5f}));
    // The upper right corner belongs to one triangle only, which rules out a split on the rising
    // diagonal.
    EXPECT_FALSE(inBoth({1.0f, 0.5f}));
}

}  // namespace
}  // namespace engine
