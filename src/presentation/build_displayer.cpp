#include "presentation/build_displayer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/text_label.h"

void BuildDisplayer::Awake() { Text = gameObject().GetComponent<engine::TextLabel>(); }

// A missing record only costs the label its version: it keeps the scene's text.
void BuildDisplayer::Start() {
    const std::optional<BuildRecord> record = loadRecord ? loadRecord() : std::nullopt;
    if (!record) {
        engine::Log::Error("Build scriptable object not found in resources directory! Check build log for errors!");
        return;
    }
    engine::SetText(Text, BuildLabelText(ApplicationVersion(), *record));
}
