#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The first screen while the game's own scene is still to come: a camera over the dark field
// and the game's name in the middle of the screen with a line beneath it.
class TitleScene {
public:
    static constexpr const char* kTitle = "Fwump";
    static constexpr const char* kSubtitle = "tap to climb";

    // Returns the root of the title's objects.
    static engine::GameObject& Build(engine::Scene& scene);
};
