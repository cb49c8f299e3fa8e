#pragma once

#include "game/game_component.h"
#include "engine/render/color.h"

// A streak announcing a pickup: it widens across the track, settles narrower and fades out,
// removing itself.
class IncomingPowerupTrailFade : public GameComponent {
public:
    // Alpha lost per 1/60 s; the widening is 15 times this per frame.
    float fadeSpeed = 0.025f;
    bool done = false;
    engine::Color color;
    bool expand = true;

    static constexpr float kWidestScale = 15.0f;
    static constexpr float kSettledScale = 10.0f;

    void Start() override;
    void Update() override;

private:
    void Widen();
};
