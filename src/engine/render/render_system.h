#pragma once

namespace engine {

class Engine;

// Builds the frame's draw list from the scene's renderers and hands it to the backend.
class RenderSystem {
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem();

    // Called at the end of the frame; does nothing without a backend (headless).
    void EndFrame();

private:
    Engine& engine;
};

}  // namespace engine
