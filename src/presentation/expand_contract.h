#pragma once

#include <glm/vec3.hpp>

#include "game/game_component.h"
#include "engine/core/object_handle.h"

// A slow pulse of an object's scale between two bounds, or, with `useGlobal`, the menus' shared
// grow on x so that every such label breathes in step.
class ExpandContract : public GameComponent {
public:
    bool shrinkAll = true;
    bool shrinkX = false;
    bool shrinkY = false;
    bool shrinkZ = false;
    // Scale change per 1/60 s.
    float speed = 0.002f;
    float lowScale = 1;
    float highScale = 1;
    engine::ObjectHandle thingToShrink;
    bool grow = true;
    bool useGlobal = true;

    void Start() override;
    void Update() override;

private:
    void PulseAll(glm::vec3& scale, float step);
    void PulseAxis(float& axis, float step);
};
