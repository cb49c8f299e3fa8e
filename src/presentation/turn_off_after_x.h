#pragma once

#include "engine/core/object_handle.h"
#include "game/game_component.h"

// Switches itself off a moment after it is switched on, or, with `turnOn`, switches
// `turnOnWhat` on after `howLong`.
class TurnOffAfterX : public GameComponent {
public:
    // Without `turnOn` the object goes after this long, whatever `howLong` says.
    static constexpr float kOffSeconds = 0.1f;

    float timer = 0;
    float howLong = 0.1f;
    bool turnOn = false;
    engine::ObjectHandle turnOnWhat;

    void Update() override;
};
