/*
 * Holds an object's colour for a while, then lowers its alpha to zero and destroys or keeps the
 * object.
 */
#include "presentation/fade_after_time.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/hazard/material_color.h"

void FadeAfterTime::OnEnable() {
    // Before Start has run there is nothing to revive; Start takes the colour itself.
    if (!reviveOnEnable || !HasStarted()) return;
    TakeColor();
    goDown = false;
    timer = 0;
    done = false;
}

void FadeAfterTime::Start() {
    border = gameObject().Handle();
    TakeColor();
}

// Alpha is forced to 1 because a finished fade leaves the material at 0, and a revival would
// otherwise begin invisible.
void FadeAfterTime::TakeColor() { color = MaterialColor(gameObject()).WithAlpha(1.0f); }

// The colour painted each frame lags the fade by a frame; the last one paints alpha 0.
void FadeAfterTime::Update() {
    engine::GameObject* object = border.Get();
    if (!object || done) return;
    timer += time().deltaTime;
    PaintMaterial(*object, color);
    if (timer < howLong && !goDown) return;
    goDown = true;
    // With speed 2, a 0.1 s frame takes off 0.05.
    color.a -= time().deltaTime / speed;
    if (color.a >= 0.0f) return;
    color.a = 0.0f;
    PaintMaterial(*object, color);
    done = true;
    if (!dontDestroy) scene().Destroy(*object);
}
