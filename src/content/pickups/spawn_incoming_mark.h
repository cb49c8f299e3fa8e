#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "game/game_component.h"

// Leaves an announcing mark on the track where its object is when it starts. The mark stays put
// in the track container while its maker moves on, and goes with the track at a reset.
class SpawnIncomingMark : public GameComponent {
public:
    std::string mark;
    // World offset from the object.
    glm::vec3 offset{0.0f};
    // The mark spans the track: it is centred on x = 0 instead of the object.
    bool acrossTrack = false;

    void Start() override;
};
