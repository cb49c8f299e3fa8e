#pragma once

#include <vector>

#include "game/game_component.h"
#include "engine/core/object_handle.h"
#include "engine/render/color.h"

namespace engine {
class TrailRenderer;
}

// Character 7's trail steps through a colour list from a random start, every `howLong` seconds.
class Player_07_rainbowTrail : public GameComponent {
public:
    engine::ComponentRef<engine::TrailRenderer> trail;
    std::vector<engine::Color> colors;
    float timer = 0;
    float howLong = 1;
    int trail01 = 0;

    void Awake() override;
    void Update() override;

private:
    void ChangeColor();
};
