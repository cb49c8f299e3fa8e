#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The streaks that announce what comes from above or from the side.
inline constexpr const char* kIncomingEnemyStreakTemplate = "IncomingEnemyStreak";
inline constexpr const char* kIncomingPowerupStreakTemplate = "IncomingPowerupStreak";

void RegisterIncomingMarks(engine::Scene& scene);

// For hazard templates: a streak left where the hazard is made, fading once it is well in view,
// and a warning ring of `ringDiameter` (in the hazard's own units) that fades a second after
// the hazard comes into view.
void AnnounceIncomingEnemy(engine::Scene& scene, engine::GameObject& hazard, float ringDiameter);
