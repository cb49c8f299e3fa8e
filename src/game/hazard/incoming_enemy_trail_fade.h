#pragma once

#include "game/game_component.h"
#include "engine/render/color.h"

// A streak announcing a hazard from above: fully shown until it comes below the top tenth of the
// view, then fading out and removing itself.
class IncomingEnemyTrailFade : public GameComponent {
public:
    // Alpha lost per 1/60 s.
    float fadeSpeed = 0.025f;
    bool done = false;
    engine::Color color;

    // Height in the view, from its bottom, below which the streak fades.
    static constexpr float kFadeLine = 0.9f;

    void Start() override;
    void Update() override;
};
