#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// Template of the fwump hint the player shows once it has grown in: a hand tapping, with ripples
// at its fingertip and chevrons rising above it. A picture only, so it reads in every language.
inline constexpr const char* kPlayerInstructTemplate = "PlayerInstruct";

// Registers the hint templates and creates the scene's one Tutorial object, which it returns.
engine::GameObject& BuildTutorial(engine::Scene& scene);
