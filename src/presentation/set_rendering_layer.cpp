/*
 * Copies the layer and order to the renderer once, at start; an object without a renderer is left
 * alone.
 */
#include "presentation/set_rendering_layer.h"

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"

void SetRenderingLayer::Start() {
    engine::Renderer* renderer = gameObject().GetComponent<engine::Renderer>();
    if (!renderer) return;
    renderer->SetSortingLayer(sortingLayer);
    renderer->sortingOrder = sortingOrder;
}
