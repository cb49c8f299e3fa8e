#pragma once

#include <string>

#include "game/game_component.h"
#include "engine/core/object_handle.h"

// A pickup crossing the survival track. It sits on a child of the moving root, carries the trigger
// area, and bursts when the player touches it, starting the effects its kind flags name.
class Powerup : public GameComponent {
public:
    bool powerUp_Time = false;
    bool powerUp_Weight = false;
    bool powerUp_Power = false;
    bool powerUp_Stop = false;
    bool powerUp_Bomb = false;
    bool powerUp_Long = false;
    // Distance per 1/60 s; the time effect does not slow it.
    float speed = 1;
    std::string explode;
    std::string powerUp_Bomb_Actual;
    bool goingLeft = false;
    engine::ObjectHandle powerup;
    float currentDifference = 0;

    // The sides it is created at; past the far one it has crossed.
    static constexpr float kTrackSide = 8.5f;
    // A pickup this far below the camera's height has been left behind.
    static constexpr float kLeftBehind = 6.0f;

    void DestroyPowerup();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    bool Crossed(const engine::GameObject& root) const;
    void StartEffects(const engine::GameObject& root);
};
