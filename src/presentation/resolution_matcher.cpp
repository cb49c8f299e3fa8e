#include "presentation/resolution_matcher.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

float ResolutionMatcher::OrthographicSizeFor(float aspect) {
    return std::max(kKeptHalfHeight, kKeptWidth * 0.5f / std::max(aspect, 1e-3f));
}

void ResolutionMatcher::Awake() { Fit(); }

// A change of either side changes the shape, so both are watched.
void ResolutionMatcher::Update() {
    if (engine().render().ScreenSize() != currentSize) Fit();
}

// The screen-edge markers stand at the view's edges, so they move with a new fit.
void ResolutionMatcher::Fit() {
    currentSize = engine().render().ScreenSize();
    engine::Camera* camera = gameObject().GetComponent<engine::Camera>();
    if (!camera) return;
    camera->orthographicSize = OrthographicSizeFor(currentSize.x / currentSize.y);
    game().screenBounds.screenBoundsRefresh = true;
}
