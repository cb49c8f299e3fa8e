#pragma once

#include <array>
#include <vector>

#include "game/game_component.h"
#include "engine/core/object_handle.h"
#include "engine/render/color.h"

namespace engine {
class SpriteRenderer;
}

// Character 7's bands step through a colour list, once on creation and then every `howLong` seconds.
class Player_07_rainbow : public GameComponent {
public:
    std::vector<engine::ComponentRef<engine::SpriteRenderer>> bands;
    std::vector<engine::Color> colors;
    float timer = 0;
    float howLong = 1;
    // Each set flag steps the first 8, 5, 2 or 1 bands once more per change.
    bool bands8 = false;
    bool bands5 = false;
    bool bands2 = false;
    bool bands1 = false;
    int band0color = 0;
    int band1color = 1;
    int band2color = 2;
    int band3color = 3;
    int band4color = 4;
    int band5color = 5;
    int band6color = 6;
    int band7color = 7;

    void Awake() override;
    void Update() override;

private:
    void ChangeColors();
    void StepBands(int count);
    std::array<int*, 8> BandColors();
};
