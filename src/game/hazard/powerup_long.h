#pragma once

#include "engine/core/component.h"
#include "engine/core/object_handle.h"

// Shows the character's long body while the long effect runs.
class Powerup_Long : public engine::Component {
public:
    engine::ObjectHandle long_Actual;

    void Update() override;
};
