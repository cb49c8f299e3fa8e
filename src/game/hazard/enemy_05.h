#pragma once

#include "game/game_component.h"
#include "engine/core/object_handle.h"

// A trigger area, on this object, that pulls the player toward its centre, around a solid
// killing core. Without the core the area would pull toward nothing, so it goes with it.
class Enemy_05 : public GameComponent {
public:
    // Forces per physics step: `minPower` at the centre, `maxPower` from `maxDistance` out.
    float maxPower = 0.04f;
    float minPower = 0.015f;
    float maxDistance = 2.5f;
    engine::ObjectHandle soundEmitter;
    // The solid "Enemy" core.
    engine::ObjectHandle actualCollider;

    void Start() override;
    void Update() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
};
