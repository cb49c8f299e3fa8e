/*
 * Serves raised arrow requests on every update by walking a fixed table that pairs a request flag
 * with the arrow object it lights. A raised flag is cleared, then its arrow, if the handle still
 * finds one, is activated and a press effect is created at its position. The flags live in shared
 * game state, so code that raises one needs no reference to this component. A flag raised several
 * times between two updates is served once.
 */
#include "ui/arrow_highlight.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace {

// Pointers to members let one loop serve all sixteen arrows: `request` selects a flag in the
// shared ArrowRequests, `arrow` a handle in this component. Both must name the same arrow within a
// row, and a flag without a row would never be cleared here.
const std::array kArrows{
    ArrowHighlight::Arrow{"language_Left", &ArrowRequests::language_Left, &ArrowHighlight::arrow_language_Left},
    ArrowHighlight::Arrow{"language_Right", &ArrowRequests::language_Right, &ArrowHighlight::arrow_language_Right},
    ArrowHighlight::Arrow{"sound_Left", &ArrowRequests::sound_Left, &ArrowHighlight::arrow_sound_Left},
    ArrowHighlight::Arrow{"sound_Right", &ArrowRequests::sound_Right, &ArrowHighlight::arrow_sound_Right},
    ArrowHighlight::Arrow{"music_Left", &ArrowRequests::music_Left, &ArrowHighlight::arrow_music_Left},
    ArrowHighlight::Arrow{"music_Right", &ArrowRequests::music_Right, &ArrowHighlight::arrow_music_Right},
    ArrowHighlight::Arrow{"choice_Left", &ArrowRequests::choice_Left, &ArrowHighlight::arrow_choice_Left},
    ArrowHighlight::Arrow{"choice_Right", &ArrowRequests::choice_Right, &ArrowHighlight::arrow_choice_Right},
    ArrowHighlight::Arrow{"resolution_Left", &ArrowRequests::resolution_Left, &ArrowHighlight::arrow_resolution_Left},
    ArrowHighlight::Arrow{"resolution_Right", &ArrowRequests::resolution_Right, &ArrowHighlight::arrow_resolution_Right},
    ArrowHighlight::Arrow{"challenge_Left", &ArrowRequests::challenge_Left, &ArrowHighlight::arrow_challenge_Left},
    ArrowHighlight::Arrow{"challenge_Right", &ArrowRequests::challenge_Right, &ArrowHighlight::arrow_challenge_Right},
    ArrowHighlight::Arrow{"playerSelect_Left", &ArrowRequests::playerSelect_Left, &ArrowHighlight::arrow_playerSelect_Left},
    ArrowHighlight::Arrow{"playerSelect_Right", &ArrowRequests::playerSelect_Right, &ArrowHighlight::arrow_playerSelect_Right},
    ArrowHighlight::Arrow{"leaderToggle_Left", &ArrowRequests::leaderToggle_Left, &ArrowHighlight::arrow_leaderToggle_Left},
    ArrowHighlight::Arrow{"leaderToggle_Right", &ArrowRequests::leaderToggle_Right, &ArrowHighlight::arrow_leaderToggle_Right},
};

}  // namespace

std::span<const ArrowHighlight::Arrow> ArrowHighlight::Arrows() { return kArrows; }

void ArrowHighlight::Update() {
    for (const Arrow& arrow : kArrows) {
        if (!(game().arrows.*arrow.request)) continue;
        // Cleared before the handle is looked up, so a request for an arrow without an object is
        // dropped instead of being tried again on each update.
        game().arrows.*arrow.request = false;
        engine::GameObject* shown = (this->*arrow.arrow).Get();
        if (!shown) continue;
        shown->SetActive(true);
        ParticlePop(shown->transform.Position());
    }
}

void ArrowHighlight::ParticlePop(const glm::vec3& position) { scene().Instantiate(arrowPressParticle, position); }
