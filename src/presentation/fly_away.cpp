/*
 * Ages the object each frame, lifting it and turning and shrinking its look, until `seconds` have
 * passed and it lands, which disables the component so that landing runs once.
 */
#include "presentation/fly_away.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"

void FlyAway::Start() {
    if (const engine::GameObject* shown = look.Get()) startScale = shown->transform.localScale.x;
}

void FlyAway::Update() {
    const float dt = time().deltaTime;
    age += dt;
    // Tested before the shrink below, so a `seconds` of 0 lands at once and is never divided by.
    if (age >= seconds) {
        Land();
        return;
    }
    transform().Translate({0.0f, (riseSpeed + riseAcceleration * age) * dt, 0.0f});
    if (engine::GameObject* shown = look.Get()) {
        shown->transform.SetLocalEulerZ(shown->transform.LocalEulerZ() + spinDegreesPerSecond * dt);
        // Taken from the starting scale, not the current one: at age 0.45 of 0.9 the look is at
        // half size.
        shown->transform.localScale = glm::vec3(startScale * (1.0f - age / seconds));
    }
}

void FlyAway::Land() {
    if (engine::GameObject* shown = look.Get()) shown->SetActive(false);
    if (engine::ParticleSystem* sparks = trail.Get()) sparks->Stop();
    SetEnabled(false);
}
