#pragma once

#include <span>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "game/game_component.h"
#include "engine/core/object_handle.h"

// Lights the arrow that changed a value and pops a small effect at it. The menus raise one
// request per arrow (ArrowRequests); the arrow objects hide themselves again.
class ArrowHighlight : public GameComponent {
public:
    engine::ObjectHandle arrow_language_Left;
    engine::ObjectHandle arrow_language_Right;
    engine::ObjectHandle arrow_sound_Left;
    engine::ObjectHandle arrow_sound_Right;
    engine::ObjectHandle arrow_music_Left;
    engine::ObjectHandle arrow_music_Right;
    engine::ObjectHandle arrow_choice_Left;
    engine::ObjectHandle arrow_choice_Right;
    engine::ObjectHandle arrow_resolution_Left;
    engine::ObjectHandle arrow_resolution_Right;
    engine::ObjectHandle arrow_challenge_Left;
    engine::ObjectHandle arrow_challenge_Right;
    engine::ObjectHandle arrow_playerSelect_Left;
    engine::ObjectHandle arrow_playerSelect_Right;
    engine::ObjectHandle arrow_leaderToggle_Left;
    engine::ObjectHandle arrow_leaderToggle_Right;
    // Template of the press effect.
    std::string arrowPressParticle;

    void Update() override;

    // Creates the press effect at a world position, unrotated.
    void ParticlePop(const glm::vec3& position);

    // One arrow with its request, in the order the requests are served.
    struct Arrow {
        std::string_view requestName;
        bool ArrowRequests::*request;
        engine::ObjectHandle ArrowHighlight::*arrow;
    };
    static std::span<const Arrow> Arrows();
};
