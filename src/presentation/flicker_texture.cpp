/*
 * Adds up frame time in `timer` and, once the wait is over, either copies the menus' phase
 * inverted or flips the picture and draws the next wait.
 */
#include "presentation/flicker_texture.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"

void FlickerTexture::Awake() {
    toFlicker = gameObject().GetComponent<engine::Renderer>();
    // Seeding from the object's own sequence number lets pictures blink out of step.
    blinks.Seed(static_cast<uint32_t>(gameObject().Sequence()));
}

void FlickerTexture::Update() {
    engine::Renderer* picture = toFlicker.Get();
    if (!picture) return;
    timer += Component::time().deltaTime;
    if (globalFlicker) {
        if (timer <= menu().globalFlickerTime) return;
        timer = 0;
        picture->SetEnabled(!menu().globalFlickerOn);
        return;
    }
    // `time` starts at 0, so by default the first flip comes without a wait.
    if (timer <= time) return;
    time = blinks.Range(minTime, maxTime);
    timer = 0;
    picture->SetEnabled(!picture->Enabled());
}
