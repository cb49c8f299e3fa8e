// The level loader, and the builder on whatever it takes. The input is track.json, then any
// number of other files of the folder, each as a NUL byte, its path, a line break and its text.

#include <cstddef>
#include <cstdint>

#include "content/hazards/enemy_templates.h"
#include "content/hazards/hazard_entries.h"
#include "content/levels/level_loader.h"
#include "content/levels/level_piece_builder.h"
#include "engine/core/engine.h"
#include "fuzz_input.h"
#include "fuzzed_level_files.h"

namespace {

// Every piece must build and live through its first frames, hazards and all.
void Build(const LevelData& levels) {
    engine::Engine engine{1};
    RegisterEnemyTemplates(engine.scene());
    RegisterLevelPieces(engine.scene(), levels.pieces, HazardEntryHooks());
    float height = 0;
    for (const PieceDefinition& piece : levels.pieces) {
        engine.scene().Instantiate(piece.name, {0.0f, height, 0.0f});
        height += piece.height;
    }
    for (int frame = 0; frame < 3; ++frame) engine.Frame(1.0f / 60.0f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    LevelData levels;
    try {
        levels = LoadLevelData("fuzz", fuzz::FuzzedLevelFiles(fuzz::SplitAtNul(data, size)).Source());
    } catch (const LevelDataError&) {
        return 0;
    }
    Build(levels);
    return 0;
}
