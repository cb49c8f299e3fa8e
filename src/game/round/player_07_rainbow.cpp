/*
 * Moves sprite bands through a shared colour list on a timer, with each band keeping its own
 * position in the list between changes.
 */
#include "game/round/player_07_rainbow.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"

void Player_07_rainbow::Awake() { ChangeColors(); }

void Player_07_rainbow::Update() {
    timer += time().deltaTime;
    if (timer > howLong) ChangeColors();
}

void Player_07_rainbow::ChangeColors() {
    timer = 0;
    // The flags add up: with bands8 and bands2 set, the first two bands advance two colours per
    // change and the other six advance one.
    if (bands8) StepBands(8);
    if (bands5) StepBands(5);
    if (bands2) StepBands(2);
    if (bands1) StepBands(1);
}

void Player_07_rainbow::StepBands(int count) {
    if (colors.empty()) return;
    const std::array<int*, 8> indices = BandColors();
    const int reached = std::min({count, static_cast<int>(bands.size()), static_cast<int>(indices.size())});
    const int colorCount = static_cast<int>(colors.size());
    for (int band = 0; band < reached; ++band) {
        int& index = *indices[band];
        // The remainder also pulls in a start index past the list: with 5 colours, 7 becomes 8 % 5
        // = 3.
        index = (index + 1) % colorCount;
        if (engine::SpriteRenderer* sprite = bands[band].Get()) sprite->color = colors[index];
    }
}

std::array<int*, 8> Player_07_rainbow::BandColors() {
    return {&band0color, &band1color, &band2color, &band3color, &band4color, &band5color, &band6color, &band7color};
}
