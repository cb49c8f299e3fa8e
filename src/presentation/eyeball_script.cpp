/*
 * Blinks an eye with two timers: eyeTimer counts the open wait, then eyeBlink the closed time, and
 * reopening resets both and draws the next wait.
 */
#include "presentation/eyeball_script.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"

namespace {

constexpr std::size_t kOpen = 0;
constexpr std::size_t kClosed = 1;
constexpr float kShortestWait = 0.25f;
constexpr float kLongestWait = 0.5f;

}  // namespace

void EyeballScript::Awake() { blinks.Seed(static_cast<uint32_t>(gameObject().Sequence())); }

void EyeballScript::Update() {
    eyeTimer += time().deltaTime;
    // eyeTimer keeps growing during the blink, so this stays passed until the reset below.
    if (eyeTimer < eyeRandom) return;
    eyeBlink += time().deltaTime;
    Show(kClosed);
    if (eyeBlink < kBlinkSeconds) return;
    Show(kOpen);
    eyeTimer = 0;
    eyeBlink = 0;
    eyeRandom = blinks.Range(kShortestWait, kLongestWait);
}

void EyeballScript::Show(std::size_t entry) {
    engine::SpriteRenderer* sprite = eye.Get();
    if (sprite && entry < eyeSprites.size()) sprite->shape = eyeSprites[entry];
}
