#pragma once

#include <vector>

#include "game/game_component.h"
#include "engine/core/object_handle.h"
#include "engine/render/color.h"

namespace engine {
class SpriteRenderer;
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
    // Sprites that keep their own colours and fade with the notice, as the labels do.
    std::vector<engine::ComponentRef<engine::SpriteRenderer>> spritesToFade;
    // One picture per character, by number: the new-character notice shows the one just won.
    std::vector<engine::ObjectHandle> characterPictures;
    engine::ComponentRef<engine::TextLabel> characterNumber;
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

    // The character of the challenge just won (the one it unlocks), named by its number.
    void ShowUnlockedCharacter();
    void TakeDown();
    // Runs one frame of a requested notice; returns true once it has lingered long enough.
    bool Spell(const Lines& lines);
    void Fade();
    void ApplyAlpha();
};
