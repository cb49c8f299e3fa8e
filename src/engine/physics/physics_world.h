#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

class Collider2D;
class Engine;

// The Box2D world of the scene, stepped by the engine at the fixed step.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();

    void SetGravity(glm::vec2 gravity);
    glm::vec2 Gravity() const;

    // One fixed step: moved transforms into the bodies, the Box2D step, dynamic bodies
    // back into their transforms, then this step's contact events.
    void Step(float deltaSeconds);

    // The first collider containing the point whose object's layer bit is in the mask.
    Collider2D* OverlapPoint(glm::vec2 worldPoint, uint32_t layerMask = 0xFFFFFFFFu) const;

private:
    Engine& engine;
    glm::vec2 gravity{0.0f, -9.81f};
};

}  // namespace engine
