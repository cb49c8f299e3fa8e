#pragma once

#include <string>
#include <vector>

#include "game/round/power_up_effects.h"

namespace engine {
class GameObject;
class Scene;
}

// The six pickups, one per kind, in the order the round's powerUps_All lists them.
inline constexpr const char* kPowerupTimeTemplate = "Powerup_Time";
inline constexpr const char* kPowerupWeightTemplate = "Powerup_Weight";
inline constexpr const char* kPowerupPowerTemplate = "Powerup_Power";
inline constexpr const char* kPowerupStopTemplate = "Powerup_Stop";
inline constexpr const char* kPowerupBombTemplate = "Powerup_Bomb";
inline constexpr const char* kPowerupLongTemplate = "Powerup_Long";
const std::vector<std::string>& PickupTemplateNames();

// The face of the pickup that starts `effect` (rim, body and icon, a unit and a half across), under
// `parent` and drawn on the screen from `order` up: the sign beside the effect's countdown.
engine::GameObject& BuildEffectBadge(engine::Scene& scene, engine::GameObject& parent, PowerUpEffect effect, int order);

// The bomb pickup's blast, and the effect left where a power-up destroys a hazard.
inline constexpr const char* kBombExplosionTemplate = "Powerup_Bomb_Explosion";
inline constexpr const char* kHitEnemyTemplate = "Powerup_HitEnemy";

// The pickups with their bursts, the blast, the hit effect and the announcing streaks.
void RegisterPickupTemplates(engine::Scene& scene);
