#pragma once

#include <string>

#include "game/game_component.h"
#include "engine/core/object_handle.h"

namespace engine {
class Collider2D;
class Renderer;
}  // namespace engine

// The bomb's blast: it grows to its full size, destroying the hazard parts it reaches while it
// grows, then goes quiet and is removed. It sits on the growing object, which carries the trigger.
class Powerup_BombExplode : public GameComponent {
public:
    engine::ObjectHandle mainParent;
    engine::ObjectHandle growThis;
    engine::ComponentRef<engine::Collider2D> explosion_Collider;
    engine::ComponentRef<engine::Renderer> explosion_Visual;
    float howLongToGrow = 0.4f;
    float howBigToGrow = 10;
    float howLongTillDeath = 1;
    float growTimer = 0;
    float size = 1;
    std::string hitEnemy;

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void Grow(engine::GameObject& grown);
    void GoQuiet();
};
