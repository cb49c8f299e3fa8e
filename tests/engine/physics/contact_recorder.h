/*
 * Provides a component that tests attach to an object to see which contact callbacks it gets and
 * in what order. The solid and trigger callbacks each build a text entry, and both end in Add,
 * which appends it to the log. Solid contacts also leave their normal and rigidbody behind for
 * inspection.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"

namespace physics_test {

// Logs every contact callback as "<solid|trigger> <enter|stay|exit> <other object>";
// an optional hook runs after each entry.
class ContactRecorder : public engine::Component {
public:
    std::vector<std::string> log;
    glm::vec2 lastNormal{0.0f};
    // Not owned, and overwritten by each solid contact, stay and exit included; triggers leave it
    // as it was.
    engine::Rigidbody2D* lastRigidbody = nullptr;
    std::function<void()> onEnter;

    void OnCollisionEnter2D(const engine::Collision2D& c) override { Solid("enter", c); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { Solid("stay", c); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Solid("exit", c); }
    void OnTriggerEnter2D(engine::Collider2D& other) override { Trigger("enter", other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Trigger("stay", other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Trigger("exit", other); }

private:
    void Solid(const std::string& phase, const engine::Collision2D& collision) {
        lastNormal = collision.normal;
        lastRigidbody = collision.rigidbody;
        Add("solid " + phase + " " + collision.gameObject.name, phase);
    }
    void Trigger(const std::string& phase, engine::Collider2D& other) {
        Add("trigger " + phase + " " + other.gameObject().name, phase);
    }
    void Add(const std::string& entry, const std::string& phase) {
        log.push_back(entry);
        // The hook runs for enter only, after the entry is stored, so it can already read that
        // entry in the log.
        if (phase == "enter" && onEnter) onEnter();
    }
};

}  // namespace physics_test
