#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/draw_list.h"

namespace engine {

class Camera;
class DrawBackend;
class Engine;
class Renderer;

struct ScreenshotOutcome {
    std::string path;
    bool saved = false;
    std::string error;
};

// Builds the frame's draw list from the live renderers and hands it to the backend.
class RenderSystem {
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Called at the end of the frame; does nothing without a backend (headless).
    void EndFrame();

    // Not owned; null detaches.
    void SetBackend(DrawBackend* drawBackend);
    DrawBackend* Backend() const { return backend; }

    // Drawable size in pixels; a backend's output size replaces it at each present.
    void SetScreenSize(int width, int height);
    glm::vec2 ScreenSize() const { return screenSize; }

    // The chosen camera while it is live, else the first live camera; null when there is none.
    // A chosen camera that goes out of play is forgotten.
    Camera* MainCamera() const;
    void SetMainCamera(Camera* camera) { chosenCamera = camera; }

    // Taken right after the next present; the outcome is kept until the next request.
    void RequestScreenshot(const std::string& path);
    const std::optional<ScreenshotOutcome>& LastScreenshot() const { return lastScreenshot; }
    bool ScreenshotPending() const { return pendingScreenshot.has_value(); }

    // The list as it would be presented now, sorted back to front. Bodies moved by physics are
    // drawn between their last two physics poses, where the frame's time stands.
    void BuildDrawList(DrawList& list);

    // Used by the components themselves.
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void AddRenderer(Renderer& renderer);
    void RemoveRenderer(Renderer& renderer);

private:
    void BuildDrawListAsPosed(DrawList& list);
    void FetchAhead(size_t index) const;
    CameraView CurrentView() const;
    void TakeScreenshot(const std::string& path);

    Engine& engine;
    DrawBackend* backend = nullptr;
    glm::vec2 screenSize{1280.0f, 720.0f};
    std::vector<Camera*> cameras;
    Camera* chosenCamera = nullptr;
    std::vector<Renderer*> renderers;
    DrawList frameList;
    std::optional<std::string> pendingScreenshot;
    std::optional<ScreenshotOutcome> lastScreenshot;
};

}  // namespace engine
