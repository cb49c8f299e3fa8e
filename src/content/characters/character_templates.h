#pragma once

#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The thirteen characters, 0 to 12, with the effects they create.
inline constexpr int kCharacterCount = 13;

// "Player_00" ... "Player_12".
std::string CharacterTemplateName(int number);

void RegisterCharacterTemplates(engine::Scene& scene);

// Character `number` as it looks in play, without physics, meter, aim or effects, under `parent`: the
// player select's picture. Its body is drawn at `bodyOrder`, its other parts a few orders around.
engine::GameObject& BuildCharacterPortrait(engine::Scene& scene, engine::GameObject& parent, int number, float scale,
                                           int bodyOrder);
