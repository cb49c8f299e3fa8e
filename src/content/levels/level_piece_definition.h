#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/color.h"
#include "engine/render/shape_mesh.h"

// One level piece as the level files describe it, in the piece's own coordinates: x across the
// corridor, y up from the piece's base.

enum class SolidShape { Box, Circle, Polygon };

// A solid part: a static wall or platform, or the body of a moving part. Polygon points are relative to
// `position` and turned with it.
struct SolidEntry {
    SolidShape shape = SolidShape::Box;
    glm::vec2 position{0.0f};
    float rotation = 0;  // degrees about z
    glm::vec2 size{1.0f};
    float radius = 0.5f;
    std::vector<glm::vec2> points;
    engine::Color color;
};

// A solid part that slides back and forth between bounds given in the piece's coordinates.
struct MovingEntry {
    SolidEntry part;
    bool moveOnX = false;
    bool moveOnY = false;
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    float maxY = 0;
    float speed = 0.01f;
    bool goingLeft = false;
    bool goingUp = false;
    bool alwaysTheSame = false;
};

struct DecorationEntry {
    engine::ShapeSpec shape;
    glm::vec2 position{0.0f};
    float rotation = 0;
    engine::Color color;
};

// What one hazard kind may do on a spawner. Slot flags: x top, y middle, z bottom; only the
// exact value 1 allows a slot. Positions hold one entry per slot, top first.
struct SpawnSlots {
    bool spawnable = false;
    glm::vec3 spawnIn_xTop_yMid_zBot{0.0f};
    std::vector<glm::vec3> positions;
};

inline constexpr int kHazardKinds = 5;

struct SpawnerEntry {
    glm::vec2 position{0.0f};
    std::array<SpawnSlots, kHazardKinds> enemies;
};

// A hazard placed directly on a piece; unset values keep the hazard template's own.
struct HazardEntry {
    int kind = 1;
    glm::vec2 position{0.0f};
    float rotation = 0;
    float scale = 1;
    std::optional<bool> goingLeft;
    std::optional<bool> goingRight;
    std::optional<bool> spinDirection;
    std::optional<bool> enemyGrowing;
    std::optional<float> maxPower;
    std::optional<float> minPower;
    std::optional<float> maxDistance;
};

struct FinishLineEntry {
    glm::vec2 position{0.0f};
    glm::vec2 size{1.0f};
};

struct PieceDefinition {
    std::string name;
    std::string file;  // where it was read, for messages
    float height = 8;
    std::vector<SolidEntry> walls;
    std::vector<SolidEntry> platforms;  // solid but safe
    std::vector<MovingEntry> moving;
    std::vector<DecorationEntry> decorations;
    std::vector<SpawnerEntry> spawners;
    std::vector<HazardEntry> hazards;
    std::optional<FinishLineEntry> finishLine;
};
