#pragma once

#include "game/game_component.h"
#include "engine/core/object_handle.h"
#include "engine/render/color.h"

namespace engine {
class EdgeTriggerBody;
}

// Fades its object away a while after it first comes into view, then removes it. The view is
// noticed through the object's edge-box body meeting a screen-edge marker.
class FadeOnceInScreen : public GameComponent {
public:
    engine::ObjectHandle fadeThisObject;
    engine::Color color;
    bool goDown = false;
    float timer = 0;
    float howLongBeforeFadeStarts = 0;
    // Seconds for a full fade.
    float howFastObjectFades = 1;
    bool done = false;
    bool startFade = false;
    engine::ComponentRef<engine::EdgeTriggerBody> temp;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::GameObject& other) override;
};
