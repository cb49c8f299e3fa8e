#pragma once

#include "game/game_component.h"

// The platform's callback dispatch, once a frame: Google Play's answers and the iOS achievement
// service's confirmations reach their callbacks here, on the frame thread.
class PlatformCallbackDispatch : public GameComponent {
public:
    void Update() override;
};
