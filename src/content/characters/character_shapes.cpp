/*
 * Helpers that fill in shape specifications, create placed child objects and attach sprites with a
 * sorting order. Ring and RegularPolygon both start from Shape and add what their kind needs.
 */
#include "content/characters/character_shapes.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"

namespace character_shapes {

engine::ShapeSpec Shape(engine::ShapeKind kind, glm::vec2 size) {
    engine::ShapeSpec shape;
    shape.kind = kind;
    shape.size = size;
    return shape;
}

engine::ShapeSpec Ring(float diameter, float thickness) {
    engine::ShapeSpec shape = Shape(engine::ShapeKind::Ring, {diameter, diameter});
    shape.thickness = thickness;
    return shape;
}

// The size is that of the full circle, even where the polygon doesn't reach its edge. Angles run
// counter-clockwise from straight up: four corners at radius 1 give (0, 1), (-1, 0), (0, -1) and
// (1, 0), and a positive turn shifts them all that way.
engine::ShapeSpec RegularPolygon(int corners, float radius, float turnDegrees) {
    engine::ShapeSpec shape = Shape(engine::ShapeKind::Polygon, {2.0f * radius, 2.0f * radius});
    const float turn = turnDegrees * std::numbers::pi_v<float> / 180.0f;
    for (int corner = 0; corner < corners; ++corner) {
        const float angle = turn + 2.0f * std::numbers::pi_v<float> * static_cast<float>(corner) / static_cast<float>(corners);
        shape.points.emplace_back(-radius * std::sin(angle), radius * std::cos(angle));
    }
    return shape;
}

engine::GameObject& Child(engine::Scene& scene, const char* name, engine::GameObject& parent, glm::vec3 localPosition) {
    engine::GameObject& child = scene.CreateObject(name, &parent);
    child.transform.localPosition = localPosition;
    return child;
}

// Takes the shape by value so it can be moved into the new renderer, which is returned for further
// changes.
engine::SpriteRenderer& Paint(engine::GameObject& object, engine::ShapeSpec shape, engine::Color color, int order) {
    auto& sprite = object.AddComponent<engine::SpriteRenderer>(std::move(shape), color);
    sprite.sortingOrder = order;
    return sprite;
}

}  // namespace character_shapes
