#pragma once

#include <functional>
#include <string>

#include "engine/core/routine.h"

namespace engine {

class Collider2D;
class Engine;
class GameObject;
class InputState;
class Random;
class Scene;
class Transform;
struct Collision2D;
struct Time;

// Base of every behaviour on a scene object. The scene calls the lifecycle entry
// points; components never call them on each other.
//
// Order: Awake when the object is first active (after the whole template is built),
// OnEnable/OnDisable whenever the component starts or stops being live (object active
// in the hierarchy and component enabled), Start before the first Update and never in
// the frame the component was created, Update once per frame while live, OnDestroy
// when the object is removed at the end of the frame.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    Scene& scene() const;
    // Kept beside the owner: nearly every update asks for its time, input or game.
    Engine& engine() const { return *ownerEngine; }
    const Time& time() const;
    Random& random() const;
    InputState& input() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const { return live; }
    bool HasStarted() const { return started; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // Most components (renderers, colliders) have nothing to do each frame. This one, never called
    // by an override, tells the scene so, and it stops calling: a call costs a cache miss or two.
    virtual void Update() { updateIsEmpty = true; }
    // Before the frame's physics steps, after its input and time, for components that asked with
    // UseEarlyUpdate: input that moves bodies then shows in the frame that read it.
    virtual void EarlyUpdate() {}
    virtual void OnDestroy() {}

    // Contacts, delivered after the physics step to the components of the collider's own object.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    // Entry of another object into this object's axis-aligned edge box.
    virtual void OnTriggerEnter(GameObject&) {}

    // Delayed calls in game time, keyed by this component and a name.
    void Invoke(const std::string& name, float seconds, std::function<void()> call);
    template <class T>
    void Invoke(const std::string& name, void (T::*method)(), float seconds) {
        T* self = static_cast<T*>(this);
        Invoke(name, seconds, [self, method] { (self->*method)(); });
    }
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // Timed routines run until their first wait at once, then resume on the frame loop.
    // They end with the component, when its object is deactivated, or on StopAllRoutines.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

protected:
    // Called from the constructor of a component that overrides EarlyUpdate.
    void UseEarlyUpdate() { earlyUpdate = true; }

private:
    friend class GameObject;
    friend class Scene;

    // First, beside the vtable pointer: the update loop reads it just before the call, and
    // here it always shares that pointer's cache line.
    bool live = false;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool destroyed = false;
    bool earlyUpdate = false;
    bool updateIsEmpty = false;
    GameObject* owner = nullptr;
    Engine* ownerEngine = nullptr;
    uint64_t sequence = 0;
};

}  // namespace engine
