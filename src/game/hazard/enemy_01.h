#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "game/game_component.h"
#include "engine/core/object_handle.h"

// Slides sideways; bounces off walls with a visible pause and turns at once on touching another
// hazard. Its object carries the solid "Enemy" collider on a kinematic body.
class Enemy_01 : public GameComponent {
public:
    // Distance per 1/60 s.
    float moveSpeed = 0.15f;
    float moveSpeedModified = 0;
    bool goingLeft = true;
    bool stop = false;
    float stopTimer = 0;
    // Seconds of pause after a wall.
    float howLongToStop = 1.5f;
    std::string hitWallParticle;
    bool ignoreEnemy = false;
    // Pause indicator, filling up while the hazard waits at a wall.
    engine::ObjectHandle moveTimerObject;
    // Tutorial hint.
    engine::ObjectHandle instruct;
    bool ignoreTurn = false;
    float stuckTimer = 0;

    void StopAndTurn();
    void JustTurn();
    void IgnoreEnemy();
    // The wall effect, with the bump sound when `sound` is 1.
    void HitWallParticle(int sound);

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;

private:
    engine::Routine AllowTurnAfterTwoPhysicsSteps();
    void ShowTutorialHint();
    void CountPause();
    void SetIndicatorScale(const glm::vec3& scale);
    bool InEffectRange() const;
};
