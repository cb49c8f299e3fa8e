#pragma once

#include "engine/core/object_handle.h"
#include "game/game_component.h"

// Shows the one variant of a picture that belongs to this build's platform.
class PlatformAssetSwap : public GameComponent {
public:
    engine::ObjectHandle desktop;
    engine::ObjectHandle mobile;
    engine::ObjectHandle nintendoSwitch;
    engine::ObjectHandle androidTV;

    void Start() override;

private:
    const engine::ObjectHandle& Chosen() const;
};
