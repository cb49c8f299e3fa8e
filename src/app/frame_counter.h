#pragma once

#include <string>

#include "engine/input/key_code.h"
#include "engine/render/text_label.h"

namespace app {

// Frames per second and frame time in the top-left corner, above everything else. F9 shows
// and hides it. Screenshots leave it out unless the run started with it shown (--show-fps),
// so that pictures of the game never carry it by accident.
class FrameCounter : public engine::TextLabel {
public:
    static constexpr engine::KeyCode kToggleKey = engine::KeyCode::F9;
    // Averaged over this much unscaled time, so the figures can be read.
    static constexpr double kRefreshSeconds = 0.5;

    explicit FrameCounter(bool shownAtStart);

    void Awake() override;
    void Update() override;
    void Draw(engine::DrawList& list, const engine::CameraView& view) override;

    bool Shown() const { return shown; }

private:
    void Measure();

    bool shown;
    bool inScreenshots;
    int framesCounted = 0;
    double secondsCounted = 0.0;
};

}  // namespace app
