// The level loader, and the builder on whatever it takes. The input is track.json, then any
// number of other files of the folder, each as a NUL byte, its path, a line break and its text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "content/hazards/enemy_templates.h"
#include "content/hazards/hazard_entries.h"
#include "content/levels/level_loader.h"
#include "content/levels/level_piece_builder.h"
#include "engine/core/engine.h"
#include "fuzz_input.h"

namespace {

LevelData Load(const std::vector<std::string>& parts) {
    std::map<std::filesystem::path, std::string> files{{kTrackFileName, parts[0]}};
    for (size_t i = 1; i < parts.size(); ++i) {
        const size_t pathEnd = std::min(parts[i].find('\n'), parts[i].size());
        files.emplace(parts[i].substr(0, pathEnd), parts[i].substr(std::min(pathEnd + 1, parts[i].size())));
    }
    return LoadLevelData("fuzz", [&files](const std::filesystem::path& relative, size_t) -> LevelFileText {
        const auto file = files.find(relative);
        if (file == files.end()) return {{}, "missing file"};
        return {file->second, {}};
    });
}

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
        levels = Load(fuzz::SplitAtNul(data, size));
    } catch (const LevelDataError&) {
        return 0;
    }
    Build(levels);
    return 0;
}
