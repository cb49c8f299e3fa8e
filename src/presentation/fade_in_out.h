#pragma once

#include "engine/core/object_handle.h"
#include "engine/render/color.h"
#include "game/game_component.h"

// Breathes its object's alpha between `colorLow` and `colorHigh`, a full sweep in `speed`
// seconds; with `unscaled` it goes on while the game is paused. With `delay` it only fades in,
// once `delayHowLong` has passed.
class FadeInOut : public GameComponent {
public:
    engine::ObjectHandle border;
    engine::Color color;
    bool goDown = true;
    bool goUp = false;
    float speed = 1;
    float colorLow = 0.5f;
    float colorHigh = 1;
    bool startA = false;
    float startingA = 1;
    bool unscaled = false;
    bool delay = false;
    float delayTimer = 0;
    float delayHowLong = 1;

    void Start() override;
    void Update() override;

private:
    void Breathe(engine::GameObject& object);
    void FadeInLate(engine::GameObject& object);
};
