/*
 * Runs the Box2D world and ties it to the scene's rigidbodies and colliders. Step brings bodies
 * and fixtures up to date, advances the simulation, pulls the poses back, gathers contacts in the
 * tracker and then calls the components, with edge triggers last. Contacts that Box2D does not
 * produce for kinematic bodies are found by a separate overlap pass and fed to the same tracker.
 * Events name colliders by id and are resolved again between callbacks, since a callback may
 * disable or destroy either side.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/contact_delivery.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

namespace {

constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
constexpr int kLayerCount = 32;
// Box2D searches by box, so a queried point is widened by this much each way; the exact test
// follows.
constexpr float kPointQueryHalfSize = 0.001f;

Collider2D& ColliderOf(b2Fixture& fixture) {
    // Relies on the address that Collider2D::BuildFixtures stores in the fixture.
    return *reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
}

bool IsLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
// Layer 3 gives 8. A layer outside the range gives 0, which avoids an undefined shift and matches
// no mask.
uint32_t LayerBit(int layer) { return IsLayer(layer) ? 1u << layer : 0u; }

glm::vec2 ToGlm(b2Vec2 value) { return glm::vec2(value.x, value.y); }

class LayerFilter : public b2ContactFilter {
public:
    explicit LayerFilter(const PhysicsWorld& world) : world(world) {}

    // Takes the place of Box2D's default check, so the category, mask and group settings of a
    // fixture play no part.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return world.LayersCollide(ColliderOf(*a).gameObject().layer, ColliderOf(*b).gameObject().layer);
    }

private:
    const PhysicsWorld& world;
};

class FixtureCollector : public b2QueryCallback {
public:
    explicit FixtureCollector(std::vector<b2Fixture*>& found) : found(found) {}
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        // True keeps the query going; false would end it at the first fixture.
        return true;
    }

private:
    std::vector<b2Fixture*>& found;
};

uint32_t LayerMaskOf(const Collider2D& collider) { return LayerBit(collider.gameObject().layer); }

void CallTrigger(Component& component, ContactPhase phase, Collider2D& other) {
    switch (phase) {
        case ContactPhase::Enter: component.OnTriggerEnter2D(other); break;
        case ContactPhase::Stay: component.OnTriggerStay2D(other); break;
        case ContactPhase::Exit: component.OnTriggerExit2D(other); break;
    }
}

void CallSolid(Component& component, ContactPhase phase, const Collision2D& collision) {
    switch (phase) {
        case ContactPhase::Enter: component.OnCollisionEnter2D(collision); break;
        case ContactPhase::Stay: component.OnCollisionStay2D(collision); break;
        case ContactPhase::Exit: component.OnCollisionExit2D(collision); break;
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine(engine),
      world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      layerFilter(std::make_unique<LayerFilter>(*this)) {
    // With each bit set, the valid layers all collide with one another until IgnoreLayerCollision
    // says otherwise.
    layerCollisionMasks.fill(0xFFFFFFFFu);
    world->SetContactFilter(layerFilter.get());
    // Every body stays awake: contacts and teleports then never wait for a wake-up.
    world->SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(glm::vec2 value) { world->SetGravity(b2Vec2(value.x, value.y)); }
glm::vec2 PhysicsWorld::Gravity() const { return ToGlm(world->GetGravity()); }

void PhysicsWorld::Step(float deltaSeconds) {
    // Objects may have been moved since the last step, so bodies and fixtures catch up before
    // forces and the solver use them.
    SyncTransforms();
    for (Rigidbody2D* rigidbody : rigidbodies) {
        rigidbody->ApplyPendingForces();
        rigidbody->BeginStep();
    }
    world->Step(deltaSeconds, kVelocityIterations, kPositionIterations);
    for (Rigidbody2D* rigidbody : rigidbodies) {
        rigidbody->PullTransform();
        rigidbody->EndStep();
    }

    ReportBox2DContacts();
    for (const Rigidbody2D* rigidbody : rigidbodies) {
        // A disabled body has no entries in Box2D's broad phase, so its fixtures have no bounding
        // boxes to search with.
        if (rigidbody->IsKinematic() && rigidbody->body->IsEnabled()) ReportKinematicOverlaps(*rigidbody);
    }
    // Callbacks may change the registries but not the tracker's events, which name colliders by id.
    for (const ContactEvent& event : contacts.EndStep()) Deliver(event);
    edgeTriggers.Step();
}

void PhysicsWorld::SyncTransforms() {
    // Syncing moves bodies after their transforms and never the other way.
    engine.scene().BeginTransformReading();
    for (Rigidbody2D* rigidbody : rigidbodies) rigidbody->PushTransform();
    const OwnerVersions owners = CurrentOwnerVersions();
    const bool ownersKept = owners == syncedOwners;
    for (ColliderEntry& entry : colliders) {
        // A collider's owner can change while its own transform stays put, for instance when a
        // body is enabled on a parent. An equal stamp is therefore trusted only if the owner
        // versions also held.
        if (ownersKept && entry.transform->Stamp() == entry.syncedStamp) continue;
        entry.collider->Sync(*world);
        entry.syncedStamp = entry.collider->syncedStamp;
    }
    syncedOwners = owners;
    engine.scene().EndTransformReading();
}

PhysicsWorld::OwnerVersions PhysicsWorld::CurrentOwnerVersions() const {
    return {bodyGeneration, engine.scene().HierarchyVersion()};
}

std::vector<PhysicsWorld::ColliderEntry>::const_iterator PhysicsWorld::FindCollider(uint64_t id) const {
    // Binary search works because AddCollider appends rising ids and erasing keeps the order.
    const auto found = std::ranges::lower_bound(colliders, id, {}, &ColliderEntry::id);
    return found != colliders.end() && found->id == id ? found : colliders.end();
}

const std::vector<b2Fixture*>& PhysicsWorld::FixturesNear(const b2AABB& box) {
    // The result is one shared buffer that the next call overwrites, so callers must finish with
    // it before searching again.
    nearFixtures.clear();
    FixtureCollector collector(nearFixtures);
    world->QueryAABB(&collector, box);
    return nearFixtures;
}

Collider2D* PhysicsWorld::OverlapPoint(glm::vec2 worldPoint, uint32_t layerMask) {
    for (const ColliderEntry& entry : colliders) {
        Collider2D* collider = entry.collider;
        if ((LayerMaskOf(*collider) & layerMask) == 0) continue;
        // A query can come between steps, after objects have moved. The owner's body is brought up
        // to date before its collider, and layers outside the mask are skipped.
        if (Rigidbody2D* owner = collider->AttachedRigidbody()) owner->PushTransform();
        collider->Sync(*world);
    }
    const b2Vec2 point(worldPoint.x, worldPoint.y);
    b2AABB box;
    box.lowerBound = point - b2Vec2(kPointQueryHalfSize, kPointQueryHalfSize);
    box.upperBound = point + b2Vec2(kPointQueryHalfSize, kPointQueryHalfSize);
    Collider2D* first = nullptr;
    for (b2Fixture* fixture : FixturesNear(box)) {
        Collider2D& collider = ColliderOf(*fixture);
        // The layer is tested again because the box search also returns fixtures of layers that
        // were not asked for.
        if ((LayerMaskOf(collider) & layerMask) == 0 || !fixture->TestPoint(point)) continue;
        // Among several hits the lowest id wins, which is the collider registered first, so the
        // answer does not depend on Box2D's search order.
        if (!first || collider.id < first->id) first = &collider;
    }
    return first;
}

void PhysicsWorld::PoseBodiesBetweenSteps(float fraction) {
    heldPoses.clear();
    for (Rigidbody2D* rigidbody : rigidbodies) {
        const Transform& transform = rigidbody->transform();
        // Copied before PoseBetweenSteps, which may overwrite the local pose. RestorePoses has to
        // run before the next call here, or the in-between poses would be saved as the real ones.
        const HeldPose held{rigidbody, transform.localPosition, transform.localRotation};
        if (rigidbody->PoseBetweenSteps(fraction)) heldPoses.push_back(held);
    }
}

void PhysicsWorld::RestorePoses() {
    for (const HeldPose& held : heldPoses) {
        held.rigidbody->transform().localPosition = held.localPosition;
        held.rigidbody->transform().localRotation = held.localRotation;
    }
    heldPoses.clear();
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    for (int layer : {layerA, layerB}) {
        // Both layers are checked before either mask is touched, so a throw leaves the masks as
        // they were.
        if (!IsLayer(layer)) throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0..31");
    }
    auto set = [ignore](uint32_t& mask, int layer) {
        // Ignoring layers 2 and 5 clears bit 5 in mask 2 and bit 2 in mask 5. The masks stay
        // symmetric, so LayersCollide needs to read just one of them.
        mask = ignore ? mask & ~LayerBit(layer) : mask | LayerBit(layer);
    };
    set(layerCollisionMasks[layerA], layerB);
    set(layerCollisionMasks[layerB], layerA);
    for (const ColliderEntry& entry : colliders) entry.collider->Refilter();
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    // A layer outside 0..31 has no mask and collides with everything, yet OverlapPoint cannot find
    // it because its layer bit is 0.
    if (!IsLayer(layerA) || !IsLayer(layerB)) return true;
    return (layerCollisionMasks[layerA] & LayerBit(layerB)) != 0;
}

void PhysicsWorld::AddRigidbody(Rigidbody2D& rigidbody) {
    // The new generation makes colliders look up their owner again at the next sync, which moves
    // those below this object onto the new body.
    ++bodyGeneration;
    rigidbody.CreateBody(*world);
    rigidbodies.push_back(&rigidbody);
}

void PhysicsWorld::RemoveRigidbody(Rigidbody2D& rigidbody) {
    // Its colliders bind again, to another body or as static, at the next sync.
    for (const ColliderEntry& entry : colliders) {
        // Must happen before the body goes: Box2D frees a body's fixtures with it, and the
        // collider would keep pointers to them.
        if (entry.collider->boundRigidbody == &rigidbody) entry.collider->Unbind();
    }
    rigidbody.DestroyBody(*world);
    std::erase(rigidbodies, &rigidbody);
    // Outdates the owner lookups that still point at this rigidbody.
    ++bodyGeneration;
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
    // Ids are not reused, so an event about a removed collider cannot reach one added later, even
    // if it is the same component enabled again.
    collider.id = nextColliderId++;
    colliders.push_back({collider.id, &collider, &collider.transform(), 0});
    collider.Bind(*world, collider.AttachedRigidbody());
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
    collider.Unbind();
    // Needs the id, which is cleared below.
    contacts.Forget(collider.id);
    if (const auto found = FindCollider(collider.id); found != colliders.end()) colliders.erase(found);
    collider.id = 0;
}

void PhysicsWorld::ReportBox2DContacts() {
    for (b2Contact* contact = world->GetContactList(); contact; contact = contact->GetNext()) {
        // Box2D's list also holds pairs whose bounding boxes overlap while the shapes are still
        // apart.
        if (!contact->IsTouching()) continue;
        const Collider2D& a = ColliderOf(*contact->GetFixtureA());
        const Collider2D& b = ColliderOf(*contact->GetFixtureB());
        b2WorldManifold manifold;
        // Sensor contacts touch without manifold points, so triggers are reported with no point
        // and a zero normal.
        const bool hasPoint = contact->GetManifold()->pointCount > 0;
        if (hasPoint) contact->GetWorldManifold(&manifold);
        contacts.Report(a.id, b.id, hasPoint, hasPoint ? ToGlm(manifold.points[0]) : glm::vec2(0.0f),
                        hasPoint ? ToGlm(manifold.normal) : glm::vec2(0.0f));
    }
}

void PhysicsWorld::ReportKinematicOverlaps(const Rigidbody2D& rigidbody) {
    const b2Body& body = *rigidbody.body;
    for (b2Fixture* own = rigidbody.body->GetFixtureList(); own; own = own->GetNext()) {
        for (int32 ownChild = 0; ownChild < own->GetShape()->GetChildCount(); ++ownChild) {
            for (b2Fixture* other : FixturesNear(own->GetAABB(ownChild))) {
                // Box2D itself reports everything that touches a dynamic body.
                const b2Body& otherBody = *other->GetBody();
                // Only pairs without a dynamic body are left to this pass. Two kinematic bodies
                // find each other from both sides, and the tracker keeps the first report.
                if (&otherBody == &body || otherBody.GetType() == b2_dynamicBody) continue;
                if (!layerFilter->ShouldCollide(own, other)) continue;
                for (int32 otherChild = 0; otherChild < other->GetShape()->GetChildCount(); ++otherChild) {
                    // The search compared bounding boxes; this tests the shapes themselves.
                    if (b2TestOverlap(own->GetShape(), ownChild, other->GetShape(), otherChild, body.GetTransform(),
                                      otherBody.GetTransform())) {
                        ReportOverlap(*own, ownChild, *other, otherChild);
                        // One overlapping child is enough for this pair of fixtures.
                        break;
                    }
                }
            }
        }
    }
}

void PhysicsWorld::ReportOverlap(b2Fixture& own, int ownChild, b2Fixture& other, int otherChild) {
    b2DistanceInput input;
    input.proxyA.Set(own.GetShape(), ownChild);
    input.proxyB.Set(other.GetShape(), otherChild);
    input.transformA = own.GetBody()->GetTransform();
    input.transformB = other.GetBody()->GetTransform();
    // Without radii a circle counts as its centre, so overlapping circles at x 0 and x 2 give the
    // point x 1 and a normal of (1, 0).
    input.useRadii = false;
    b2SimplexCache cache;
    // Zero tells b2Distance that there is no earlier result to start from.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    // Box2D keeps no manifold for these pairs; the closest points and the line between
    // the shapes' centres stand in for it.
    const glm::vec2 point = ToGlm(0.5f * (output.pointA + output.pointB));
    const glm::vec2 towardOther = ToGlm(other.GetAABB(otherChild).GetCenter() - own.GetAABB(ownChild).GetCenter());
    const float length = glm::length(towardOther);
    // Coinciding centres give no direction, so up is used instead of dividing by zero.
    const glm::vec2 normal = length > 0.0f ? towardOther / length : glm::vec2(0.0f, 1.0f);
    contacts.Report(ColliderOf(own).id, ColliderOf(other).id, true, point, normal);
}

Collider2D* PhysicsWorld::LiveCollider(uint64_t id) const {
    const auto found = FindCollider(id);
    if (found == colliders.end()) return nullptr;
    return found->collider->gameObject().IsMarkedForDestruction() ? nullptr : found->collider;
}

void PhysicsWorld::Deliver(const ContactEvent& event) {
    Collider2D* first = LiveCollider(event.first);
    Collider2D* second = LiveCollider(event.second);
    if (!first || !second) return;
    // A collider disabled and enabled again has a new id, so the old event stops there and does
    // not carry on with it.
    auto bothLive = [&] { return LiveCollider(event.first) == first && LiveCollider(event.second) == second; };

    // One trigger is enough to make the contact a trigger contact for both sides, which then
    // receive the other collider without point or normal.
    if (first->IsTrigger() || second->IsTrigger()) {
        CallLiveComponents(first->gameObject(), bothLive,
                           [&](Component& component) { CallTrigger(component, event.phase, *second); });
        CallLiveComponents(second->gameObject(), bothLive,
                           [&](Component& component) { CallTrigger(component, event.phase, *first); });
        return;
    }
    auto deliverTo = [&](Collider2D& own, Collider2D& other, glm::vec2 normal) {
        // The first side's callbacks may have ended the pair, and the collision below reads both
        // colliders.
        if (!bothLive()) return;
        const Collision2D collision{other.gameObject(), other, own, other.AttachedRigidbody(),
                                    event.hasPoint ? 1 : 0, event.point, normal,
                                    own.Velocity() - other.Velocity()};
        CallLiveComponents(own.gameObject(), bothLive,
                           [&](Component& component) { CallSolid(component, event.phase, collision); });
    };
    // The event's normal runs from first to second, while a collision's normal points toward the
    // receiving side. With second straight above first, second gets (0, 1) and first gets (0, -1).
    deliverTo(*first, *second, -event.normal);
    deliverTo(*second, *first, event.normal);
}

}  // namespace engine
