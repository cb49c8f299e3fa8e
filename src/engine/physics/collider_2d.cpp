/*
 * Keeps a collider's Box2D fixtures in step with its settings, its transform and the body that
 * owns it. Bind puts them on the nearest active Rigidbody2D or on a static body made for this
 * collider, and Unbind undoes that. Sync rebinds when the owner changed and otherwise rebuilds
 * only if the frame did. Setters take a shorter way through ShapeChanged, which replaces the
 * fixtures on the current body at once.
 */
#include "engine/physics/collider_2d.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_shape.h>
#include <box2d/b2_world.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_list.h"

namespace engine {

namespace {

constexpr float kFriction = 0.4f;

}  // namespace

void Collider2D::SetTrigger(bool isTrigger) {
    if (trigger == isTrigger) return;
    trigger = isTrigger;
    ShapeChanged();
}

void Collider2D::SetOffset(glm::vec2 value) {
    if (offset == value) return;
    offset = value;
    ShapeChanged();
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    const uint64_t bodies = engine().physics().BodyGeneration();
    const uint64_t hierarchy = gameObject().scene().HierarchyVersion();
    // A null result is cached too, so a static collider does not climb its ancestors again until
    // one of the two counters moves.
    if (!ownerLookup || ownerLookup->bodies != bodies || ownerLookup->hierarchy != hierarchy) {
        ownerLookup = OwnerLookup{bodies, hierarchy, FindAttachedRigidbody()};
    }
    return ownerLookup->found;
}

Rigidbody2D* Collider2D::FindAttachedRigidbody() const {
    for (const GameObject* object = &gameObject(); object; object = object->Parent()) {
        Rigidbody2D* candidate = object->GetComponent<Rigidbody2D>();
        // The search starts at the collider's own object, so a body there wins; a disabled one is
        // passed over for the next one up.
        if (candidate && candidate->IsActiveAndEnabled()) return candidate;
    }
    return nullptr;
}

glm::vec2 Collider2D::Velocity() const {
    const Rigidbody2D* owner = AttachedRigidbody();
    return owner ? owner->Velocity() : glm::vec2(0.0f);
}

void Collider2D::OnEnable() { engine().physics().AddCollider(*this); }
void Collider2D::OnDisable() { engine().physics().RemoveCollider(*this); }

void Collider2D::ShapeChanged() {
    // Without a binding there is no body to build on; Bind reads the new values when it comes.
    if (!bound) return;
    b2Body& body = boundRigidbody ? *boundRigidbody->body : *staticBody;
    DestroyFixtures();
    BuildFixtures(body);
}

Collider2D::Collider2D() = default;
Collider2D::~Collider2D() = default;

void Collider2D::Bind(b2World& world, Rigidbody2D* owner) {
    boundRigidbody = owner;
    if (owner) {
        BuildFixtures(*owner->body);
    } else {
        const Pose2D pose = ReadPose(transform());
        b2BodyDef definition;
        definition.type = b2_staticBody;
        definition.position = b2Vec2(pose.position.x, pose.position.y);
        definition.angle = glm::radians(pose.degrees);
        staticBody = world.CreateBody(&definition);
        staticSync.Reset(*staticBody, transform());
        BuildFixtures(*staticBody);
    }
    bound = true;
}

void Collider2D::Unbind() {
    if (!bound) return;
    // Comes before boundRigidbody is cleared, because DestroyFixtures refreshes that body's mass.
    DestroyFixtures();
    if (staticBody) staticBody->GetWorld()->DestroyBody(staticBody);
    staticBody = nullptr;
    boundRigidbody = nullptr;
    bound = false;
}

void Collider2D::Sync(b2World& world) {
    Rigidbody2D* owner = AttachedRigidbody();
    if (!bound || owner != boundRigidbody) {
        Unbind();
        Bind(world, owner);
        syncedStamp = transform().Stamp();
        return;
    }
    const uint64_t stamp = transform().Stamp();
    if (stamp == syncedStamp) return;
    syncedStamp = stamp;
    if (staticBody) staticSync.PushIfMoved(*staticBody, transform());
    // Moving a static collider moves its body and leaves this frame alone; a new scale, or a move
    // relative to the owning body, changes the frame and costs a rebuild.
    if (FrameInBody(owner) != builtFrame) ShapeChanged();
}

glm::mat4 Collider2D::FrameInBody(const Rigidbody2D* owner) const {
    // The body carries position and rotation; what is left is its object's scale and
    // the local transforms from the body's object down to this one.
    const GameObject* bodyObject = owner ? &owner->gameObject() : &gameObject();
    glm::mat4 chain(1.0f);
    for (const GameObject* object = &gameObject(); object != bodyObject; object = object->Parent()) {
        // Parents multiply from the left. A collider at local x 1 under a child at x 2 of the
        // body's object gets x 3, and a body scale of 2 then makes it 6.
        chain = object->transform.LocalMatrix() * chain;
    }
    return glm::scale(glm::mat4(1.0f), bodyObject->transform.LossyScale()) * chain;
}

void Collider2D::BuildFixtures(b2Body& body) {
    builtFrame = FrameInBody(boundRigidbody);
    // Kept from build to build: a collider that changes scale every step allocates nothing for it.
    if (!shapes) shapes = std::make_unique<ShapeList>();
    shapes->Clear();
    BuildShapes(ShapeFrame(builtFrame), *shapes);
    for (size_t i = 0; i < shapes->Size(); ++i) {
        b2FixtureDef definition;
        definition.shape = &(*shapes)[i];
        definition.isSensor = trigger;
        // Triggers add no mass, so they do not shift a body's centre.
        definition.density = trigger ? 0.0f : 1.0f;
        definition.friction = kFriction;
        // Queries and contacts hand back fixtures; this address leads from them to the collider.
        definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
        fixtures.push_back(body.CreateFixture(&definition));
    }
    if (boundRigidbody) boundRigidbody->RefreshMass();
}

void Collider2D::DestroyFixtures() {
    for (b2Fixture* fixture : fixtures) fixture->GetBody()->DestroyFixture(fixture);
    fixtures.clear();
    if (boundRigidbody) boundRigidbody->RefreshMass();
}

void Collider2D::Refilter() {
    // Makes Box2D ask the contact filter again about pairs it has already decided on.
    for (b2Fixture* fixture : fixtures) fixture->Refilter();
}

}  // namespace engine
