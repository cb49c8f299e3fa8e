#pragma once

#include "game/game_component.h"
#include "engine/core/object_handle.h"

namespace engine {
class ParticleSystem;
}

// A rail whose trigger area, on this object, pushes the player along the rail's right axis;
// a left rail is the same rail turned half a revolution.
class Enemy_04 : public GameComponent {
public:
    bool goingRight = true;
    // Force per physics step.
    float push = 0.01f;
    float pushModified = 0;
    // Arrows showing the push, each carrying a particle system.
    engine::ObjectHandle arrowsRight;
    engine::ObjectHandle arrowsLeft;
    // Shown while the player is being pushed.
    engine::ObjectHandle activeRail;

    void Start() override;
    void Update() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void FaceLeft();
    engine::ParticleSystem* ActiveArrows() const;
    void SetArrowSpeed(float speed) const;
    void ShowRail(bool shown) const;
};
