#pragma once

#include "engine/core/component.h"
#include "engine/core/object_handle.h"

namespace engine {
class ParticleSystem;
}

// Launches its object up and away: it speeds upward while its look spins and shrinks to nothing,
// then the look goes and the trail stops, its sparks left to fade where they were strewn. The
// character leaving the track at a win.
class FlyAway : public engine::Component {
public:
    engine::ObjectHandle look;
    engine::ComponentRef<engine::ParticleSystem> trail;
    float seconds = 0.9f;
    // Units per second at the start, and gained each second.
    float riseSpeed = 2.0f;
    float riseAcceleration = 30.0f;
    float spinDegreesPerSecond = 540.0f;

    void Start() override;
    void Update() override;

private:
    void Land();

    float age = 0;
    float startScale = 1;
};
