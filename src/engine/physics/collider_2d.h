#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/physics/transform_sync.h"

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class Rigidbody2D;
class ShapeFrame;
class ShapeList;

// Base of the 2D colliders. A collider belongs to the Rigidbody2D on its own object or
// its nearest ancestor (as fixtures posed relative to that body); without one it is
// static, on a body of its own that follows its transform. The object's world scale
// scales the shape.
class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    bool IsTrigger() const { return trigger; }
    void SetTrigger(bool isTrigger);
    glm::vec2 Offset() const { return offset; }
    void SetOffset(glm::vec2 value);

    // The body this collider moves with (the nearest live one up the hierarchy), or
    // null when it is static. Looked up again only when bodies or parents changed.
    Rigidbody2D* AttachedRigidbody() const;
    // Velocity of the collider's body, zero when static.
    glm::vec2 Velocity() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The collider's Box2D shapes; points given in the collider's plane, offset included,
    // go through `frame` into the body's frame.
    virtual void BuildShapes(const ShapeFrame& frame, ShapeList& out) const = 0;
    // Subclasses call this after changing their shape.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    // Called by the world while the collider is registered.
    void Bind(b2World& world, Rigidbody2D* owner);
    void Unbind();
    // Rebinds on a change of owner, rebuilds the fixtures when the shape or its pose
    // relative to the body changed, and lets a static body follow its transform.
    void Sync(b2World& world);
    Rigidbody2D* FindAttachedRigidbody() const;
    glm::mat4 FrameInBody(const Rigidbody2D* owner) const;
    void BuildFixtures(b2Body& body);
    void DestroyFixtures();
    void Refilter();

    bool trigger = false;
    glm::vec2 offset{0.0f};

    uint64_t id = 0;  // registration id with the world, 0 while not registered
    bool bound = false;
    Rigidbody2D* boundRigidbody = nullptr;
    b2Body* staticBody = nullptr;
    TransformSync staticSync;
    std::vector<b2Fixture*> fixtures;
    std::unique_ptr<ShapeList> shapes;
    glm::mat4 builtFrame{1.0f};
    // The transform stamp at the last sync: while it holds, neither pose nor frame has changed.
    uint64_t syncedStamp = 0;
    struct OwnerLookup {
        uint64_t bodies = 0;     // the world's body generation
        uint64_t hierarchy = 0;  // the scene's hierarchy version
        Rigidbody2D* found = nullptr;
    };
    mutable std::optional<OwnerLookup> ownerLookup;
};

}  // namespace engine
