#pragma once

#include "engine/core/object_handle.h"
#include "game/game_component.h"

namespace engine {
class TextLabel;
}

// The signed-in player's name on the credits, written each time the credits come up.
class CreditsUsername : public GameComponent {
public:
    engine::ComponentRef<engine::TextLabel> playersName;

    void OnEnable() override;
};
