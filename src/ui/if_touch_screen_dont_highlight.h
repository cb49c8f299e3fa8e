#pragma once

#include "game/game_component.h"
#include "engine/core/object_handle.h"

namespace engine {
class SpriteRenderer;
}

// On touch platforms a highlight means nothing until a controller is picked up: the sprite of
// this highlight object is drawn only while one is in use. Whether the object is shown at all
// stays with menu navigation.
class IfTouchScreenDontHighlight : public GameComponent {
public:
    void Awake() override;
    void Update() override;

private:
    engine::ComponentRef<engine::SpriteRenderer> sprite;
};
