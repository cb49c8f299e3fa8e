#pragma once

#include <functional>
#include <optional>

#include "engine/core/object_handle.h"
#include "game/game_component.h"
#include "presentation/build_record.h"

namespace engine {
class TextLabel;
}

// Shows the running build's version on its own text label, once the build record has loaded.
class BuildDisplayer : public GameComponent {
public:
    engine::ComponentRef<engine::TextLabel> Text;
    // Where the record comes from; the packaged one unless a test says otherwise.
    std::function<std::optional<BuildRecord>()> loadRecord = LoadPackagedBuildRecord;

    void Awake() override;
    // The load completes before the first frame: the label is set or the error logged.
    void Start() override;
};
