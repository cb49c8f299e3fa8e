/*
 * Waits until the object drops below a line in the camera's view, then lowers its alpha each frame
 * and destroys it.
 */
#include "game/hazard/incoming_enemy_trail_fade.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "game/hazard/material_color.h"

void IncomingEnemyTrailFade::Start() { color = MaterialColor(gameObject()).WithAlpha(1.0f); }

void IncomingEnemyTrailFade::Update() {
    const engine::Camera* camera = engine().render().MainCamera();
    if (done || !camera) return;
    const float fadeLine = camera->ViewportToWorldPoint({0.0f, kFadeLine, 0.0f}).y;
    if (transform().Position().y > fadeLine) return;
    // Multiplying by 60 turns the per-1/60 s rate into a per-second one; 0.025 empties full alpha
    // in about two thirds of a second.
    if (!FadeMaterial(gameObject(), color, fadeSpeed * time().deltaTime * 60.0f)) return;
    done = true;
    scene().Destroy(gameObject());
}
