#pragma once

#include <string>

#include "game/game_component.h"
#include "engine/core/object_handle.h"

namespace engine {
class Collider2D;
}

// The blade around the character: armed while the power effect runs, it destroys the hazard parts
// it touches. It sits on the object that carries the blade's trigger area.
class Powerup_Blade : public GameComponent {
public:
    engine::ObjectHandle blade_Actual;
    engine::ComponentRef<engine::Collider2D> blade_collider;
    std::string hitEnemy;

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
