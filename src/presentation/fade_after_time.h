#pragma once

#include "engine/core/object_handle.h"
#include "engine/render/color.h"
#include "game/game_component.h"

// Waits `howLong`, then fades its object's colour out over `speed` seconds and removes the
// object, unless `dontDestroy`. With `reviveOnEnable` each enabling starts it over.
class FadeAfterTime : public GameComponent {
public:
    engine::ObjectHandle border;
    engine::Color color;
    bool goDown = false;
    float timer = 0;
    float howLong = 0;
    // Seconds for a full fade.
    float speed = 1;
    bool done = false;
    bool dontDestroy = false;
    bool reviveOnEnable = false;

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void TakeColor();
};
