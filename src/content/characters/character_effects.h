#pragma once

namespace engine {
class Scene;
}

// The one-shot effects a character leaves on the track.
inline constexpr const char* kDeathParticleTemplate = "PlayerDeathParticle";
inline constexpr const char* kGrowParticleTemplate = "PlayerGrowParticle";
inline constexpr const char* kSpawnPreambleTemplate = "PlayerSpawnPreamble";
inline constexpr const char* kFinishChallengeParticleTemplate = "FinishChallengeParticle";
// Character 9 leaves one at every fwump.
inline constexpr const char* kBoosterTemplate = "Player_09_Booster";

void RegisterCharacterEffects(engine::Scene& scene);
