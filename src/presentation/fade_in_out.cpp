/*
 * Animates a material's alpha in one of two ways chosen by `delay`: a single late fade-in, or a
 * swing between colorLow and colorHigh. Both keep the running alpha in `color` and paint it before
 * changing it, so a change shows on the next frame.
 */
#include "presentation/fade_in_out.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/hazard/material_color.h"

void FadeInOut::Start() {
    border = gameObject().Handle();
    color = MaterialColor(gameObject()).WithAlpha(startA ? startingA : 1.0f);
    if (!delay) return;
    // With a delay the alpha starts at startingA whatever startA says, painted at once so the
    // object does not show its own alpha first.
    color.a = startingA;
    PaintMaterial(gameObject(), color);
}

void FadeInOut::Update() {
    engine::GameObject* object = border.Get();
    if (!object) return;
    if (delay) {
        FadeInLate(*object);
    } else {
        Breathe(*object);
    }
}

// Unscaled, the alpha lands exactly on a bound as it turns; scaled, it may pass it by a step.
void FadeInOut::Breathe(engine::GameObject& object) {
    PaintMaterial(object, color);
    const float seconds = unscaled ? time().unscaledDeltaTime : time().deltaTime;
    const float step = seconds / speed;
    if (goDown) {
        color.a -= step;
        // With colorLow 0.2, a step from 0.21 to 0.19 turns here; unscaled it is set back to 0.2.
        if (color.a > colorLow) return;
        if (unscaled) color.a = colorLow;
        goDown = false;
        goUp = true;
    } else if (goUp) {
        color.a += step;
        if (color.a < colorHigh) return;
        if (unscaled) color.a = colorHigh;
        goUp = false;
        goDown = true;
    }
}

void FadeInOut::FadeInLate(engine::GameObject& object) {
    delayTimer += time().deltaTime;
    PaintMaterial(object, color);
    // The rise ends at the first alpha that reaches colorHigh.
    if (delayTimer > delayHowLong && color.a < colorHigh) color.a += time().deltaTime / speed;
}
