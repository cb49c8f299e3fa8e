#pragma once

#include <string>

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// Creates a one-shot effect inside the track container, so a round reset clears it with the track.
void CreateOnTrack(engine::Scene& scene, const std::string& templateName, const glm::vec3& position);

// A power-up destroying a hazard part: the hit effect at its place, the part gone, the count saved.
// False when the part was already on its way out.
bool SmashEnemy(engine::GameObject& enemy, const std::string& hitEffect);
