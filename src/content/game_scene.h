#pragma once

namespace engine {
class Engine;
}
struct LevelData;
class SoundtrackClips;

// The scene of the game: camera, cover, the managers and their templates, and the track container;
// its music and sounds from `soundtrack` (none: the director and the effect player play nothing).
void BuildGameScene(engine::Engine& engine, const LevelData& levels, SoundtrackClips* soundtrack = nullptr);
