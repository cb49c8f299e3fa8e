#pragma once

#include "game/game_component.h"

// Removes its object as play begins: once a round is on, once the character first climbs, or at
// the trailer's scripted fwump, as its flags choose.
class IfThenDestroy : public GameComponent {
public:
    bool ifGameOn = false;
    bool ifPlayerStarted = false;
    bool ifTrailerDestroy = false;

    void Update() override;
};
