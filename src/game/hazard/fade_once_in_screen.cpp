#include "game/hazard/fade_once_in_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/edge_trigger_body.h"
#include "game/hazard/material_color.h"

// Taken here rather than at start: an object made inside the view meets a marker before its first frame.
void FadeOnceInScreen::Awake() { temp = gameObject().GetComponent<engine::EdgeTriggerBody>(); }

void FadeOnceInScreen::Start() {
    fadeThisObject = gameObject().Handle();
    color = MaterialColor(gameObject()).WithAlpha(1.0f);
}

void FadeOnceInScreen::OnTriggerEnter(engine::GameObject& other) {
    if (!other.CompareTag("ScreenBounds")) return;
    // Once only: later markers, or the same one again, change nothing.
    if (engine::EdgeTriggerBody* box = temp.Get()) box->SetEnabled(false);
    startFade = true;
}

void FadeOnceInScreen::Update() {
    if (!startFade || done) return;
    const float deltaTime = time().deltaTime;
    timer += deltaTime;
    PaintMaterial(gameObject(), color);
    if (timer >= howLongBeforeFadeStarts) goDown = true;
    if (!goDown) return;
    color.a -= deltaTime / howFastObjectFades;
    if (color.a >= 0) return;
    done = true;
    if (engine::GameObject* faded = fadeThisObject.Get()) scene().Destroy(*faded);
}
