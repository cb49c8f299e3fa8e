#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/contact_tracker.h"
#include "engine/physics/edge_trigger_tracker.h"

struct b2AABB;
class b2ContactFilter;
class b2Fixture;
class b2World;

namespace engine {

class Collider2D;
class EdgeTriggerBody;
class EdgeTriggerBox;
class Engine;
class Rigidbody2D;
class Transform;

// The Box2D world of the scene, stepped by the engine at the fixed step.
//
// Contacts: every touching pair of colliders with at least one on a body reports
// enter (first step), stay (each later step) and exit (first step apart), to every
// live component on each collider's own object; trigger callbacks when either side
// is a trigger, solid callbacks otherwise. Box2D finds the pairs with a dynamic
// body (as touching when its step began, so a fall into the ground is heard one step
// after it lands); pairs of a kinematic body with another kinematic or a static
// collider are found here, after the step. A pair whose collider stops being live (disabled, deactivated, or its
// object marked for destruction) is dropped: neither side hears of it again, not
// even an exit, since the collider may be gone before the next delivery.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    void SetGravity(glm::vec2 gravity);
    glm::vec2 Gravity() const;

    // One fixed step: moved transforms into the bodies, the Box2D step, dynamic bodies
    // back into their transforms, then this step's contact events and edge-box entries.
    void Step(float deltaSeconds);

    // Brings bodies and shapes up to date with the transforms, as each step does first. Only
    // what moved since its last sync is pushed into Box2D.
    void SyncTransforms();

    // The first collider (in the order they became live) containing the point whose object's layer
    // bit is in the mask; triggers and static colliders count, edge colliders have no
    // inside. Brings the colliders of those layers up to date first, so it sees what was moved
    // this frame, and leaves the rest of the world alone.
    Collider2D* OverlapPoint(glm::vec2 worldPoint, uint32_t layerMask = 0xFFFFFFFFu);

    // For drawing: bodies that the last step moved stand `fraction` of the way through it (so motion
    // is smooth at any frame rate), until RestorePoses puts back the simulated ones exactly.
    void PoseBodiesBetweenSteps(float fraction);
    void RestorePoses();

    // Changes whenever a body joins or leaves the world, so colliders know to look up theirs again.
    uint64_t BodyGeneration() const { return bodyGeneration; }

    // Layers are 0..31; all pairs collide until told otherwise.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool LayersCollide(int layerA, int layerB) const;

private:
    friend class Collider2D;
    friend class EdgeTriggerBody;
    friend class EdgeTriggerBox;
    friend class Rigidbody2D;

    void AddRigidbody(Rigidbody2D& rigidbody);
    void RemoveRigidbody(Rigidbody2D& rigidbody);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void AddEdgeTrigger(EdgeTriggerBox& box) { edgeTriggers.Add(box); }
    void RemoveEdgeTrigger(EdgeTriggerBox& box) { edgeTriggers.Remove(box); }
    void AddEdgeTrigger(EdgeTriggerBody& body) { edgeTriggers.Add(body); }
    void RemoveEdgeTrigger(EdgeTriggerBody& body) { edgeTriggers.Remove(body); }

    void ReportBox2DContacts();
    void ReportKinematicOverlaps(const Rigidbody2D& rigidbody);
    void ReportOverlap(b2Fixture& own, int ownChild, b2Fixture& other, int otherChild);
    void Deliver(const ContactEvent& event);
    Collider2D* LiveCollider(uint64_t id) const;
    // A collider needs its sync only when its transform's stamp or the bodies and parents that
    // decide its owner changed since the last one; the list keeps what that check reads, so
    // unchanged colliders are not touched at all.
    struct ColliderEntry {
        uint64_t id;
        Collider2D* collider;
        const Transform* transform;
        uint64_t syncedStamp;  // the collider's stamp at its last sync from this list, 0 before
    };
    struct OwnerVersions {
        uint64_t bodies = 0;
        uint64_t hierarchy = 0;
        bool operator==(const OwnerVersions&) const = default;
    };
    OwnerVersions CurrentOwnerVersions() const;
    std::vector<ColliderEntry>::const_iterator FindCollider(uint64_t id) const;
    // Fixtures whose boxes overlap `box`, into `nearFixtures` (kept between calls, so that queries
    // do not allocate).
    const std::vector<b2Fixture*>& FixturesNear(const b2AABB& box);

    Engine& engine;
    std::unique_ptr<b2World> world;
    std::unique_ptr<b2ContactFilter> layerFilter;
    std::vector<Rigidbody2D*> rigidbodies;
    std::vector<ColliderEntry> colliders;  // by registration id, so in the order they became live
    OwnerVersions syncedOwners;
    uint64_t nextColliderId = 1;
    uint64_t bodyGeneration = 0;
    std::vector<b2Fixture*> nearFixtures;
    struct HeldPose {
        Rigidbody2D* rigidbody;
        glm::vec3 localPosition;
        glm::quat localRotation;
    };
    std::vector<HeldPose> heldPoses;
    std::array<uint32_t, 32> layerCollisionMasks;
    ContactTracker contacts;
    EdgeTriggerTracker edgeTriggers;
};

}  // namespace engine
