#pragma once

#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class Player;

// The thirteen characters, 0 to 12, with the effects they create.
inline constexpr int kCharacterCount = 13;

// "Player_00" ... "Player_12".
std::string CharacterTemplateName(int number);

void RegisterCharacterTemplates(engine::Scene& scene);

// Adds the component that plays a character: the player, or a scripted variant of it.
using CharacterComponent = Player& (*)(engine::GameObject& root);
// Character `number` as it plays, with its physics, meter, aim and effects, under the component
// `make` adds. The registered templates build it with the player.
engine::GameObject& BuildPlayableCharacter(engine::Scene& scene, int number, CharacterComponent make);

// Character `number` as it looks in play, without physics, meter, aim or effects, under `parent`: the
// player select's picture. Its body is drawn at `bodyOrder`, its other parts a few orders around.
engine::GameObject& BuildCharacterPortrait(engine::Scene& scene, engine::GameObject& parent, int number, float scale,
                                           int bodyOrder);
