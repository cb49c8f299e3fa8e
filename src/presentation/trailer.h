#pragma once

#include <vector>

#include "engine/core/object_handle.h"
#include "game/round/player.h"

namespace engine {
class ParticleSystem;
}

class TrailerTitles;

// The character of the promotional title sequence: it grows in, its aim swings on its own through
// one full turn of sweep, then it fwumps by itself while the music layers and the title cards
// come up. Afterwards it plays like the player, without the camera shake and the vibration of a
// death.
class Trailer : public Player {
public:
    // The sweep, counted in both directions, after which it fwumps.
    static constexpr float kSweepDegrees = 360.0f;
    static constexpr float kAngleEffectSeconds = 0.5f;

    engine::ComponentRef<engine::ParticleSystem> angleParticle;
    bool angleParticleEmmiting = false;
    float angleParticleTimeToEmit = kAngleEffectSeconds;
    bool boostNow = false;
    float rotationAngle = 0;
    // Entry 0 plays from the start, entries 1 and 2 join at the scripted fwump.
    std::vector<engine::ObjectHandle> music;
    engine::ComponentRef<TrailerTitles> titles;
    // Which character it is: chosen by the scene, not by the saved data.
    int trailerSkin = 0;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    void BoostGo();

protected:
    void FeelDeath() override {}

private:
    void EmitAngleEffect();
    void SwingUntilTheScriptedFwump();
    void ScriptedFwump();
    // Starts a music layer; silent until the music director gives the layers their sound.
    void StartMusicLayer(std::size_t entry);
};
