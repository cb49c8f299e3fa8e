#pragma once

#include <glm/vec2.hpp>

#include "game/game_component.h"

// Fits its object's camera to the screen's shape: the whole track width always shows from side to
// side, from a tall phone to an ultra-wide monitor, and never less than the height the play
// screen and the menus are laid out for. Wider screens see more of the surroundings, taller ones
// more of the track above and below. Follows the window whenever its shape changes.
class ResolutionMatcher : public GameComponent {
public:
    // The track's corridor, which the menus' column matches.
    static constexpr float kKeptWidth = 9.0f;
    // Half the height the score, the figures and the menus are laid out in.
    static constexpr float kKeptHalfHeight = 8.0f;

    // The screen size the camera was last fitted to, in pixels.
    glm::vec2 currentSize{0.0f};

    // Half the visible height at `aspect` (width over height).
    static float OrthographicSizeFor(float aspect);

    void Awake() override;
    void Update() override;

private:
    void Fit();
};
