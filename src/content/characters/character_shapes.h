#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/color.h"
#include "engine/render/shape_mesh.h"

namespace engine {
class GameObject;
class Scene;
class SpriteRenderer;
}  // namespace engine

// Small builders the character content shares.
namespace character_shapes {

engine::ShapeSpec Shape(engine::ShapeKind kind, glm::vec2 size);
engine::ShapeSpec Ring(float diameter, float thickness);
// Corners on a circle of `radius`, the first straight up unless turned.
engine::ShapeSpec RegularPolygon(int corners, float radius, float turnDegrees = 0.0f);

engine::GameObject& Child(engine::Scene& scene, const char* name, engine::GameObject& parent,
                          glm::vec3 localPosition = glm::vec3(0.0f));
engine::SpriteRenderer& Paint(engine::GameObject& object, engine::ShapeSpec shape, engine::Color color, int order);

}  // namespace character_shapes
