#pragma once

#include <vector>

#include "game/game_component.h"
#include "engine/core/object_handle.h"
#include "engine/render/color.h"

namespace engine {
class TextLabel;
}

// The notice that a character was unlocked, or that the hidden input sequence unlocked or
// locked every character: three lines appear a quarter second apart, linger, and fade out.
// All input is locked from the request until the notice is taken down.
class NewUnlock : public GameComponent {
public:
    static constexpr float kLineInterval = 0.25f;

    engine::ObjectHandle background;
    engine::ObjectHandle unlock01;
    engine::ObjectHandle unlock02;
    engine::ObjectHandle unlock03;
    engine::ObjectHandle unlock01_kcode;
    engine::ObjectHandle unlock02_kcode;
    engine::ObjectHandle unlock03_kcode;
    engine::ObjectHandle unlock01_relock;
    engine::ObjectHandle unlock02_relock;
    engine::ObjectHandle unlock03_relock;
    // Objects whose sprite colour fades.
    std::vector<engine::ObjectHandle> toFade;
    std::vector<engine::ComponentRef<engine::TextLabel>> fontsToFade;
    engine::Color color;
    float fadeSpeed = 1.0f;
    bool fade = false;
    float timer = 0;
    float howLongToLinger = 2.0f;
    bool unlock01now = false;
    bool unlock02now = false;
    bool unlock03now = false;
    bool reset = false;

    void Start() override;
    void Update() override;

private:
    struct Lines {
        engine::ObjectHandle* first;
        engine::ObjectHandle* second;
        engine::ObjectHandle* third;
    };

    void TakeDown();
    // Runs one frame of a requested notice; returns true once it has lingered long enough.
    bool Spell(const Lines& lines);
    void Fade();
    void ApplyAlpha();
};
