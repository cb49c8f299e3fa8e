#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// A solid contact as one side sees it: `collider` is the other side's collider and
// `otherCollider` this side's own (the usual naming of 2D engines).
struct Collision2D {
    GameObject& gameObject;       // the other collider's object
    Collider2D& collider;         // the other collider
    Collider2D& otherCollider;    // this side's own collider
    Rigidbody2D* rigidbody;       // the other collider's body, null when it is static
    int contactCount;             // 1 with a contact point, 0 on exit
    glm::vec2 point;
    glm::vec2 normal;             // away from the other collider, toward this side
    glm::vec2 relativeVelocity;   // this side's velocity minus the other's
};

}  // namespace engine
