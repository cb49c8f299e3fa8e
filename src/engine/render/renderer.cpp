/*
 * Registers renderers with the render system while they are enabled, and gives them their sort key
 * parts and their maps to world units.
 */
#include "engine/render/renderer.h"

#include <atomic>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting_layers.h"

namespace engine {

namespace {

// Atomic, so numbers stay unique across threads. Starting at 1, the first renderer's text ids run
// from 1024 to 2047.
uint64_t NextRendererSequence() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace

Renderer::Renderer()
    : sortingLayerIndex(SortingLayers::DefaultIndex()),
      sequence(NextRendererSequence()),
      sortingLayerName(SortingLayers::kDefault) {}

bool Renderer::SetSortingLayer(const std::string& name) {
    const auto index = SortingLayers::IndexOf(name);
    if (!index) {
        Log::Warning("render: unknown sorting layer \"" + name + "\" on " + gameObject().name + "; keeping \"" +
                     sortingLayerName + "\"");
        return false;
    }
    // Name and index change together, and only once the lookup has succeeded.
    sortingLayerName = name;
    sortingLayerIndex = *index;
    return true;
}

void Renderer::OnEnable() {
    engine().render().AddRenderer(*this);
}

void Renderer::OnDisable() {
    engine().render().RemoveRenderer(*this);
}

Affine2D Renderer::LocalToWorld(const CameraView& view) const {
    // The object's own matrix applies first, then the camera's when screenSpace is set.
    return SpaceToWorld(view).After(Affine2D::FromMatrix(transform().WorldMatrix()));
}

Affine2D Renderer::SpaceToWorld(const CameraView& view) const {
    return screenSpace ? view.CameraToWorld() : Affine2D{};
}

}  // namespace engine
