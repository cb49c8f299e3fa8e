#pragma once

#include <vector>

#include "engine/core/object_handle.h"
#include "engine/core/random.h"
#include "engine/render/shape_mesh.h"
#include "game/game_component.h"

namespace engine {
class SpriteRenderer;
}

// A blinking eye: closed for 0.15 s every 0.25 to 0.5 s.
class EyeballScript : public GameComponent {
public:
    static constexpr float kBlinkSeconds = 0.15f;

    float eyeTimer = 0;
    float eyeBlink = 0;
    float eyeRandom = 0.25f;
    engine::ComponentRef<engine::SpriteRenderer> eye;
    // Entry 0 open, entry 1 closed.
    std::vector<engine::ShapeSpec> eyeSprites;

    void Awake() override;
    void Update() override;

private:
    void Show(std::size_t entry);

    // A source of its own, so that a blink never shifts the draws that build the track.
    engine::Random blinks;
};
