#pragma once

#include "game/game_component.h"

// Hints for new players: the one instance in the scene switches the hints of this launch off
// after enough deaths.
class Tutorial : public GameComponent {
public:
    void Update() override;

private:
    bool DeathsUsedUp() const;
};
