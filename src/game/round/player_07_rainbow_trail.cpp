/*
 * Cycles a trail's start colour through a list, one step each time the timer runs out.
 */
#include "game/round/player_07_rainbow_trail.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/trail_renderer.h"

void Player_07_rainbowTrail::Awake() {
    // ChangeColor adds one at once, so the first colour shown is the one after the drawn index.
    trail01 = random().Range(static_cast<int>(colors.size()));
    ChangeColor();
}

void Player_07_rainbowTrail::Update() {
    timer += time().deltaTime;
    if (timer > howLong) ChangeColor();
}

void Player_07_rainbowTrail::ChangeColor() {
    timer = 0;
    if (colors.empty()) return;
    trail01 = (trail01 + 1) % static_cast<int>(colors.size());
    if (engine::TrailRenderer* renderer = trail.Get()) renderer->startColor = colors[trail01];
}
