/*
 * Runs in two phases switched by expand: Update first only widens the streak from zero width, then
 * fades it and destroys it.
 */
#include "game/hazard/incoming_powerup_trail_fade.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/hazard/material_color.h"

void IncomingPowerupTrailFade::Start() {
    transform().localScale.x = 0;
    color = MaterialColor(gameObject()).WithAlpha(1.0f);
}

void IncomingPowerupTrailFade::Update() {
    if (done) return;
    if (expand) {
        Widen();
        return;
    }
    if (!FadeMaterial(gameObject(), color, fadeSpeed * time().deltaTime * 60.0f)) return;
    done = true;
    scene().Destroy(gameObject());
}

// Per frame, not per 1/60 s: the widening takes 40 frames whatever the frame rate.
void IncomingPowerupTrailFade::Widen() {
    float& width = transform().localScale.x;
    if (width < kWidestScale) {
        // With the default fadeSpeed each frame adds 0.025 * 15 = 0.375; on reaching 15 the width
        // drops straight to 10 and the fade begins.
        width += fadeSpeed * kWidestScale;
        return;
    }
    width = kSettledScale;
    expand = false;
}
