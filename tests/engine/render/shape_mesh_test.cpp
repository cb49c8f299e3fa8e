#include "engine/render/shape_mesh.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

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

TEST(ShapeMeshTest, ShapesCoverTheirArea) {
    struct Case {
        const char* name;
        ShapeSpec shape;
        float area;
    };
    ShapeSpec square;
    square.kind = ShapeKind::Polygon;
    square.points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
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
        EXPECT_NEAR(Area(triangles), c.area, c.area * 0.01f) << c.name;
    }
}

TEST(ShapeMeshTest, ShapesThatCannotBeDrawnAddNothing) {
    ShapeSpec line;
    line.kind = ShapeKind::Polygon;
    line.points = {{0, 0}, {1, 1}};
    ShapeSpec flat;
    flat.size = {1.0f, 0.0f};
    for (const ShapeSpec& shape : {line, flat}) {
        std::vector<Vertex> triangles;
        TessellateShape(shape, colors::kWhite, triangles);
        EXPECT_TRUE(triangles.empty());
    }
}

TEST(ShapeMeshTest, GlowFadesToNothingAtTheRim) {
    std::vector<Vertex> triangles;
    TessellateShape(Shape(ShapeKind::Glow, {2.0f, 2.0f}), {1, 1, 1, 0.8f}, triangles);
    for (const Vertex& vertex : triangles) {
        const float radius = std::hypot(vertex.position.x, vertex.position.y);
        if (radius < 1e-6f) {
            EXPECT_FLOAT_EQ(vertex.color.a, 0.8f);
        } else if (radius > 0.999f) {
            EXPECT_FLOAT_EQ(vertex.color.a, 0.0f);
        }
    }
}

}  // namespace
}  // namespace engine
