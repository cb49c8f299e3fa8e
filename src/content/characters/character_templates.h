#pragma once

#include <string>

namespace engine {
class Scene;
}

// The thirteen characters, 0 to 12, with the effects they create.
inline constexpr int kCharacterCount = 13;

// "Player_00" ... "Player_12".
std::string CharacterTemplateName(int number);

void RegisterCharacterTemplates(engine::Scene& scene);
