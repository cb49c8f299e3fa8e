/*
 * Tallies frames against unscaled time and draws the averaged rate and frame time as a label in
 * the view's top-left corner. Update feeds the tally even while the label is hidden, so the
 * figures are current when the key shows it. Draw only reads the last text written and works out
 * size and place afresh from the camera it is given.
 */
#include "app/frame_counter.h"

#include <climits>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input_state.h"
#include "engine/render/camera_view.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting_layers.h"

namespace app {
namespace {

// Sizes as parts of the view's height, so the counter keeps its size on screen whatever the camera.
constexpr float kLineHeight = 0.035f;
constexpr float kMargin = 0.015f;
constexpr engine::Color kCounterColor{0.85f, 1.0f, 0.55f, 1.0f};

}  // namespace

FrameCounter::FrameCounter(bool shownAtStart) : shown(shownAtStart), inScreenshots(shownAtStart) {
    alignment = engine::TextAlignment::Left;
    color = kCounterColor;
    sortingOrder = INT_MAX;
}

void FrameCounter::Awake() { SetSortingLayer(engine::SortingLayers::Names().back()); }

void FrameCounter::Update() {
    if (input().GetKeyDown(kToggleKey)) shown = !shown;
    Measure();
}

void FrameCounter::Measure() {
    ++framesCounted;
    secondsCounted += time().unscaledDeltaTime;
    // While the text is empty, figures appear as soon as some time has passed; later ones wait for
    // the full interval. The zero check also guards the division below: 30 frames in 0.5 s give 60
    // fps and 16.7 ms.
    if (secondsCounted <= 0.0 || (secondsCounted < kRefreshSeconds && !text.empty())) return;
    char figures[64];
    std::snprintf(figures, sizeof figures, "%.0f fps  %.1f ms", framesCounted / secondsCounted,
                  1000.0 * secondsCounted / framesCounted);
    text = figures;
    framesCounted = 0;
    secondsCounted = 0.0;
}

void FrameCounter::Draw(engine::DrawList& list, const engine::CameraView& view) {
    if (!shown || (engine().render().ScreenshotPending() && !inScreenshots)) return;
    const float viewHeight = 2.0f * view.orthographicSize;
    fontSize = kLineHeight * viewHeight;
    const float margin = kMargin * viewHeight;
    // Camera-local: the origin is the middle of the view.
    const glm::vec2 corner{-view.orthographicSize * view.Aspect() + margin,
                           view.orthographicSize - margin - fontSize / 2.0f};
    list.AddText(Key(), {TextId(), text, script, fontSize, color, alignment,
                         view.CameraToWorld().After({corner, {1.0f, 0.0f}, {0.0f, 1.0f}})});
}

}  // namespace app
