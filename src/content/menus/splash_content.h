#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The launch splash: our studio's animated logo, then the game's own screen with a short loop
// of how a fwump works, both run by SplashSpecial. Returns the splash's root.
engine::GameObject& BuildSplash(engine::Scene& scene, engine::GameObject& parent);
