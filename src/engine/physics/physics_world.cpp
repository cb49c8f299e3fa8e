#include "engine/physics/physics_world.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Engine& engine) : engine(engine) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::SetGravity(glm::vec2 value) { gravity = value; }
glm::vec2 PhysicsWorld::Gravity() const { return gravity; }
void PhysicsWorld::Step(float) {}
Collider2D* PhysicsWorld::OverlapPoint(glm::vec2, uint32_t) const { return nullptr; }

}  // namespace engine
