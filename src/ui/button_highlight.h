#pragma once

#include "game/game_component.h"
#include "engine/core/object_handle.h"
#include "engine/core/routine.h"

namespace engine {
class SpriteRenderer;
}

// Flashes the selected button's highlight while the transition it started runs. Buttons whose
// actions start no transition (share, leaderboard toggle, privacy policy) are `specialClickable`
// and flash briefly on the menu state's specialHighlight request instead.
class ButtonHighlight : public GameComponent {
public:
    static constexpr float kSpecialFlashSeconds = 0.5f;

    engine::ComponentRef<engine::SpriteRenderer> toFlicker;
    bool specialClickable = false;

    void Start() override;
    void Update() override;

    // Draws the sprite for this many seconds of game time.
    engine::Routine SpecialFlicker(float seconds);
};
