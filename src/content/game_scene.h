#pragma once

namespace engine {
class Engine;
}
struct LevelData;

// The scene of the game: camera, cover, the managers and their templates, and the track container.
void BuildGameScene(engine::Engine& engine, const LevelData& levels);
