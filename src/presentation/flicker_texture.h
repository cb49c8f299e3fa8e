#pragma once

#include "engine/core/object_handle.h"
#include "engine/core/random.h"
#include "game/game_component.h"

namespace engine {
class Renderer;
}

// Blinks its own picture: on and off at random intervals between `minTime` and `maxTime`, or,
// with `globalFlicker`, in step with every such picture, opposite to the menus' flicker phase.
class FlickerTexture : public GameComponent {
public:
    engine::ComponentRef<engine::Renderer> toFlicker;
    float minTime = 0.05f;
    float maxTime = 0.2f;
    float time = 0;
    float timer = 0;
    bool globalFlicker = false;

    void Awake() override;
    void Update() override;

private:
    // A source of its own, so that a blink never shifts the draws that build the track.
    engine::Random blinks;
};
