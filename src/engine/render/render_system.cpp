/*
 * Builds one sorted draw list a frame from the registered renderers, presents it through the
 * backend and then serves a waiting screenshot. Cameras and renderers are held as plain pointers
 * in order of registration, so each must be removed before it is destroyed. Bodies are posed for
 * drawing only while the list is built.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefetch.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_backend.h"
#include "engine/render/renderer.h"

namespace engine {

RenderSystem::RenderSystem(Engine& engine) : engine(engine) {}
RenderSystem::~RenderSystem() = default;

void RenderSystem::EndFrame() {
    if (!backend) {
        // Without a backend the request fails at once; otherwise it would stay pending for as long
        // as none is attached.
        if (pendingScreenshot) {
            lastScreenshot = ScreenshotOutcome{*pendingScreenshot, false, "no picture to save: running headless"};
            Log::Error("render: cannot save screenshot " + *pendingScreenshot + ": " + lastScreenshot->error);
            pendingScreenshot.reset();
        }
        return;
    }
    // A screenshot asked for meanwhile waits for the picture to be seen again.
    if (!backend->Visible()) return;
    const glm::ivec2 output = backend->OutputSize();
    // An output with no area keeps the last usable size. This precedes building the list because
    // CurrentView may read it.
    if (output.x > 0 && output.y > 0) SetScreenSize(output.x, output.y);
    BuildDrawList(frameList);
    backend->Present(frameList);
    if (pendingScreenshot) {
        TakeScreenshot(*pendingScreenshot);
        // Cleared only after the call, since TakeScreenshot works on a reference to this very
        // string.
        pendingScreenshot.reset();
    }
}

void RenderSystem::TakeScreenshot(const std::string& path) {
    ScreenshotOutcome outcome{path, false, {}};
    outcome.saved = backend->SaveScreenshot(path, outcome.error);
    if (outcome.saved) {
        Log::Info("render: screenshot saved to " + path);
    } else {
        Log::Error("render: cannot save screenshot " + path + ": " + outcome.error);
    }
    lastScreenshot = std::move(outcome);
}

void RenderSystem::SetBackend(DrawBackend* drawBackend) {
    backend = drawBackend;
}

void RenderSystem::SetScreenSize(int width, int height) {
    // At least one pixel each way, so a ratio of the sides stays finite: 0 by 600 becomes 1 by
    // 600.
    screenSize = {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
}

Camera* RenderSystem::MainCamera() const {
    if (chosenCamera) return chosenCamera;
    return cameras.empty() ? nullptr : cameras.front();
}

void RenderSystem::RequestScreenshot(const std::string& path) {
    // A second request before the next present replaces the first. Dropping the old outcome keeps
    // it from being taken for the new one's.
    pendingScreenshot = path;
    lastScreenshot.reset();
}

CameraView RenderSystem::CurrentView() const {
    if (const Camera* camera = MainCamera()) return camera->View();
    CameraView view;
    view.screenSize = screenSize;
    return view;
}

// The poses set here are for the picture only; restoring them lets physics go on from its own.
void RenderSystem::BuildDrawList(DrawList& list) {
    engine.physics().PoseBodiesBetweenSteps(engine.time().fixedStepFraction);
    BuildDrawListAsPosed(list);
    engine.physics().RestorePoses();
}

void RenderSystem::BuildDrawListAsPosed(DrawList& list) {
    list.Clear();
    const CameraView view = CurrentView();
    // Set before any Draw, as renderers ask the list what is in view.
    list.SetView(view);
    // Renderers only read transforms, and many share the ancestors a chain check walks.
    engine.scene().BeginTransformReading();
    for (size_t i = 0; i < renderers.size(); ++i) {
        FetchAhead(i);
        renderers[i]->Draw(list, view);
    }
    engine.scene().EndTransformReading();
    list.Sort();
}

// After a software present none of the renderers is in the cache, and one renderer's misses wait
// on each other: asking for those a few places ahead lets them overlap.
void RenderSystem::FetchAhead(size_t index) const {
    constexpr size_t kRendererAhead = 8;
    constexpr size_t kTransformAhead = 4;  // its renderer, asked for four places ago, names it
    // With 64-byte lines, 272 bytes that start 56 into a line end at 328, within the sixth line: 6
    // times 64 is 384.
    constexpr size_t kRendererBytes = 384;  // a sprite (272 bytes) wherever it starts in a line
    if (index + kRendererAhead < renderers.size()) Prefetch(renderers[index + kRendererAhead], kRendererBytes);
    // At index 4 this reads renderer 8, which was asked for at index 0. The bounds checks end the
    // fetching near the end of the list.
    if (index + kTransformAhead < renderers.size()) {
        Prefetch(&renderers[index + kTransformAhead]->transform(), sizeof(Transform));
    }
}

void RenderSystem::AddCamera(Camera& camera) {
    if (std::ranges::find(cameras, &camera) == cameras.end()) cameras.push_back(&camera);
}

void RenderSystem::RemoveCamera(Camera& camera) {
    std::erase(cameras, &camera);
    // MainCamera would otherwise return a pointer to a camera no longer in play.
    if (chosenCamera == &camera) chosenCamera = nullptr;
}

void RenderSystem::AddRenderer(Renderer& renderer) {
    // A renderer listed twice would be drawn twice.
    if (std::ranges::find(renderers, &renderer) == renderers.end()) renderers.push_back(&renderer);
}

void RenderSystem::RemoveRenderer(Renderer& renderer) {
    std::erase(renderers, &renderer);
}

}  // namespace engine
