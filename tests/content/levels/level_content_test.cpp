#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "content/hazards/enemy_templates.h"
#include "content/hazards/hazard_entries.h"
#include "content/pickups/pickup_templates.h"
#include "content/levels/level_loader.h"
#include "content/levels/level_piece_builder.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace {

// The corridor and the narrowest screen: nothing solid beyond the walls' outer faces, and room
// for the character (0.94 across) with some to spare.
constexpr float kOuterFace = 4.5f;
constexpr float kInnerFace = 3.5f;
constexpr float kPassage = 1.3f;
// The early pools keep this half-width of the middle open, for a climb straight up.
constexpr float kOpenMiddle = 0.9f;

glm::vec2 Turned(glm::vec2 p, float degrees) {
    const float a = glm::radians(degrees);
    return {std::cos(a) * p.x - std::sin(a) * p.y, std::sin(a) * p.x + std::cos(a) * p.y};
}

// A solid's outline in piece coordinates (circles as 24-gons).
std::vector<glm::vec2> Outline(const SolidEntry& solid, glm::vec2 shift = glm::vec2(0.0f)) {
    std::vector<glm::vec2> local = solid.points;
    if (solid.shape == SolidShape::Box) {
        const glm::vec2 h = solid.size * 0.5f;
        local = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    } else if (solid.shape == SolidShape::Circle) {
        local.clear();
        for (int i = 0; i < 24; ++i) {
            const float a = float(i) * 2.0f * 3.14159265f / 24.0f;
            local.push_back(solid.radius * glm::vec2(std::cos(a), std::sin(a)));
        }
    }
    for (glm::vec2& p : local) p = Turned(p, solid.rotation) + solid.position + shift;
    return local;
}

// The x range a convex outline covers at height y, if any.
std::optional<std::pair<float, float>> Slice(const std::vector<glm::vec2>& outline, float y) {
    float low = 1e9f, high = -1e9f;
    for (size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        if ((a.y - y) * (b.y - y) > 0 || a.y == b.y) continue;
        const float x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
        low = std::min(low, x);
        high = std::max(high, x);
    }
    if (low > high) return std::nullopt;
    return std::make_pair(low, high);
}

// Widest free stretch between the inner faces at height y.
float WidestGap(const std::vector<std::vector<glm::vec2>>& outlines, float y) {
    std::vector<std::pair<float, float>> blocked;
    for (const auto& outline : outlines) {
        if (auto slice = Slice(outline, y)) blocked.push_back(*slice);
    }
    std::sort(blocked.begin(), blocked.end());
    float widest = 0, reach = -kInnerFace;
    for (const auto& [low, high] : blocked) {
        widest = std::max(widest, std::min(low, kInnerFace) - reach);
        reach = std::max(reach, high);
    }
    return std::max(widest, kInnerFace - reach);
}

// The free heights at column x that solids close from below and above.
std::vector<float> EnclosedHeights(const std::vector<std::vector<glm::vec2>>& outlines, float x) {
    std::vector<std::pair<float, float>> blocked;
    for (const auto& outline : outlines) {
        std::vector<glm::vec2> turned;
        for (const glm::vec2& p : outline) turned.push_back({p.y, p.x});
        if (auto slice = Slice(turned, x)) blocked.push_back(*slice);
    }
    std::sort(blocked.begin(), blocked.end());
    std::vector<float> heights;
    float reach = blocked.empty() ? 0.0f : blocked.front().second;
    for (size_t i = 1; i < blocked.size(); ++i) {
        if (blocked[i].first > reach) heights.push_back(blocked[i].first - reach);
        reach = std::max(reach, blocked[i].second);
    }
    return heights;
}

// Every place a moving part reaches along x, at its bounds.
std::vector<std::vector<glm::vec2>> MovingReach(const MovingEntry& moving) {
    if (!moving.moveOnX) return {Outline(moving.part)};
    const float x = moving.part.position.x;
    return {Outline(moving.part, {moving.minX - x, 0.0f}), Outline(moving.part, {moving.maxX - x, 0.0f})};
}

// A shape grown by a radius: a polygon outline with none, a circle as its centre and radius, a
// hazard's band as the segment its centre may start on and its body's radius.
struct Rounded {
    std::vector<glm::vec2> core;  // a polygon, a segment or a point
    float radius = 0;
};

Rounded Body(const SolidEntry& solid, glm::vec2 shift = glm::vec2(0.0f)) {
    if (solid.shape == SolidShape::Circle) return {{solid.position + shift}, solid.radius};
    return {Outline(solid, shift), 0.0f};
}

float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points) {
    std::sort(points.begin(), points.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    std::vector<glm::vec2> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const size_t start = hull.size();
        for (const glm::vec2& p : points) {
            while (hull.size() >= start + 2 && Cross(hull[hull.size() - 2], hull.back(), p) <= 0) hull.pop_back();
            hull.push_back(p);
        }
        hull.pop_back();  // the next pass starts from it
        std::reverse(points.begin(), points.end());
    }
    return hull;
}

// Everything a moving part covers: its body at the corners of its range, hulled. Parts turn only
// once past a bound, so the range reaches one step further on each side.
Rounded SweptBody(const MovingEntry& moving) {
    const SolidEntry& part = moving.part;
    const glm::vec2 low{moving.moveOnX ? moving.minX - moving.speed : part.position.x,
                        moving.moveOnY ? moving.minY - moving.speed : part.position.y};
    const glm::vec2 high{moving.moveOnX ? moving.maxX + moving.speed : part.position.x,
                         moving.moveOnY ? moving.maxY + moving.speed : part.position.y};
    Rounded swept;
    for (glm::vec2 at : {low, glm::vec2(low.x, high.y), glm::vec2(high.x, low.y), high}) {
        const Rounded placed = Body(part, at - part.position);
        swept.core.insert(swept.core.end(), placed.core.begin(), placed.core.end());
        swept.radius = placed.radius;
    }
    swept.core = ConvexHull(swept.core);
    return swept;
}

float PointToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0 ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + t * ab));
}

float SegmentToSegment(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    if (Cross(a, b, c) * Cross(a, b, d) < 0 && Cross(c, d, a) * Cross(c, d, b) < 0) return 0;
    return std::min(
        {PointToSegment(a, c, d), PointToSegment(b, c, d), PointToSegment(c, a, b), PointToSegment(d, a, b)});
}

bool Inside(glm::vec2 p, const std::vector<glm::vec2>& polygon) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; polygon.size() >= 3 && i < polygon.size(); j = i++) {
        const glm::vec2 a = polygon[i], b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y)) inside = !inside;
    }
    return inside;
}

// Distance between two cores, 0 when they touch or one holds the other; polygons may be concave.
float CoreGap(const std::vector<glm::vec2>& a, const std::vector<glm::vec2>& b) {
    if (Inside(a[0], b) || Inside(b[0], a)) return 0;
    float gap = 1e9f;
    for (size_t i = 0; i < a.size(); ++i) {
        for (size_t j = 0; j < b.size(); ++j) {
            gap = std::min(gap, SegmentToSegment(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()]));
        }
    }
    return gap;
}

// How far one sinks into the other, when the cores stay apart; 0 when they cross, where the
// depth is not measured.
std::optional<float> Overlap(const Rounded& a, const Rounded& b) {
    const float gap = CoreGap(a.core, b.core);
    if (gap <= 0) return 0.0f;
    if (gap < a.radius + b.radius) return a.radius + b.radius - gap;
    return std::nullopt;
}

// Solid bodies as the hazard templates build them, rounded up. Kind 1: a 1.2 × 0.6 box, never
// turned. Kind 2: a circle of 4.6 at scales up to 0.2, which breathing overshoots by a step.
// Kind 3: a 3.6 × 0.36 bar spinning about its centre covers the disc of its half-diagonal.
// Kind 5: its core; the pull area round it is only a trigger and reaches over walls by design.
constexpr glm::vec2 kSliderHalfSize{0.6f, 0.3f};
constexpr float kSawRadius = 0.93f;
constexpr float kBarReach = 1.81f;
constexpr float kWellCoreRadius = 0.45f;
// Kind 4 has no solid at all: its push area spans the corridor and tucks under the side walls, so
// it is only held to its own piece, whose walls it was laid out against.
constexpr float kRailHalfHeight = 0.8f;
// Bodies may touch, not sink in: the check shrinks them by this much.
constexpr float kContactSlop = 0.001f;

constexpr const char* kSlotNames[] = {"top", "middle", "bottom"};

// What one slot may put into the piece, over every spawn point the spawner may draw there.
struct Spawned {
    std::vector<Rounded> solids;
    float low = 0, high = 0;  // its height range, area included
};

Spawned SpawnedAt(int kind, glm::vec3 slot, glm::vec2 spawner) {
    const float y = spawner.y + slot.y;
    const glm::vec2 left{spawner.x + std::min(slot.x, slot.z), y}, right{spawner.x + std::max(slot.x, slot.z), y};
    const auto band = [&](float radius) { return Rounded{{left, right}, radius - kContactSlop}; };
    switch (kind) {
        case 1: {
            const glm::vec2 a = left - kSliderHalfSize + kContactSlop, b = right + kSliderHalfSize - kContactSlop;
            return {{{{a, {b.x, a.y}, b, {a.x, b.y}}, 0.0f}}, y - kSliderHalfSize.y, y + kSliderHalfSize.y};
        }
        case 2: return {{band(kSawRadius)}, y - kSawRadius, y + kSawRadius};
        case 3: return {{band(kBarReach)}, y - kBarReach, y + kBarReach};
        case 4: return {{}, y - kRailHalfHeight, y + kRailHalfHeight};
        default: {
            const float radius = kWellCoreRadius - kContactSlop;
            return {{{{left}, radius}, {{right}, radius}}, y - kWellCoreRadius, y + kWellCoreRadius};
        }
    }
}

struct Obstacle {
    std::string name;
    Rounded body;
};

std::vector<Obstacle> Obstacles(const PieceDefinition& piece) {
    std::vector<Obstacle> obstacles;
    for (size_t i = 0; i < piece.walls.size(); ++i) {
        obstacles.push_back({"wall " + std::to_string(i), Body(piece.walls[i])});
    }
    for (size_t i = 0; i < piece.platforms.size(); ++i) {
        obstacles.push_back({"platform " + std::to_string(i), Body(piece.platforms[i])});
    }
    for (size_t i = 0; i < piece.moving.size(); ++i) {
        obstacles.push_back({"range of moving part " + std::to_string(i), SweptBody(piece.moving[i])});
    }
    return obstacles;
}

// Everything a spawned hazard overlaps; beyond its piece's ends it would meet a neighbour's walls,
// which no piece can answer for.
std::vector<std::string> Clashes(const Spawned& spawned, const std::vector<Obstacle>& obstacles, float floor,
                                 float top) {
    std::vector<std::string> clashes;
    if (spawned.low < floor - kContactSlop || spawned.high > top + kContactSlop) {
        clashes.push_back("reaches past the piece's ends (" + std::to_string(spawned.low) + " to " +
                          std::to_string(spawned.high) + ")");
    }
    for (const Rounded& solid : spawned.solids) {
        for (const Obstacle& obstacle : obstacles) {
            const std::optional<float> depth = Overlap(solid, obstacle.body);
            if (!depth) continue;
            const std::string by = *depth > 0 ? " by " + std::to_string(*depth + kContactSlop) : "";
            clashes.push_back("overlaps " + obstacle.name + by);
        }
    }
    return clashes;
}

struct SlotUse {
    size_t spawner;
    int kind;
    size_t slot;
    Spawned spawned;
};

// Every slot of every kind a piece's spawners may use, whatever the difficulty.
std::vector<SlotUse> AllowedSlots(const PieceDefinition& piece) {
    std::vector<SlotUse> uses;
    for (size_t index = 0; index < piece.spawners.size(); ++index) {
        const SpawnerEntry& spawner = piece.spawners[index];
        for (int kind = 1; kind <= kHazardKinds; ++kind) {
            const SpawnSlots& slots = spawner.enemies[size_t(kind - 1)];
            for (size_t slot = 0; slot < 3; ++slot) {
                if (!slots.spawnable || slots.spawnIn_xTop_yMid_zBot[int(slot)] != 1.0f) continue;
                uses.push_back({index, kind, slot, SpawnedAt(kind, slots.positions.at(slot), spawner.position)});
            }
        }
    }
    return uses;
}

class LevelContentTest : public testing::Test {
protected:
    static const LevelData& Data() {
        static const LevelData data = LoadLevelData(FindLevelsFolder("", ""));
        return data;
    }
    static const PieceDefinition& Piece(const std::string& name) {
        for (const PieceDefinition& piece : Data().pieces) {
            if (piece.name == name) return piece;
        }
        throw std::out_of_range(name);
    }
};

TEST_F(LevelContentTest, PoolsAndChallengesHaveTheirSizes) {
    const LevelContent& content = Data().content;
    for (int pool : {0, 1, 2, 3, 5, 6}) EXPECT_GE(content.pools[pool].size(), 6u) << "pool " << pool + 1;
    const std::vector<std::string>& pool08 = content.pools[7];
    ASSERT_GE(pool08.size(), 15u);
    for (size_t i = 0; i < pool08.size(); ++i) {
        EXPECT_EQ(content.pieceHeights.at(pool08[i]), i < 12 ? 8.0f : 32.0f) << pool08[i];
    }
    std::set<std::string> seenInEarlierChallenges;
    for (int challenge = 0; challenge < kChallenges; ++challenge) {
        const auto& list = content.challenges[challenge];
        EXPECT_GE(list.size(), 6u);
        EXPECT_LE(list.size(), 20u);
        if (challenge > 0) {
            EXPECT_GE(list.size(), content.challenges[challenge - 1].size());
        }
        // Each challenge has pieces of its own.
        for (const std::string& name : list) EXPECT_FALSE(seenInEarlierChallenges.contains(name)) << name;
        for (const std::string& name : list) seenInEarlierChallenges.insert(name);
    }
}

TEST_F(LevelContentTest, EveryPieceFitsTheCorridorAndLeavesAPassage) {
    for (const PieceDefinition& piece : Data().pieces) {
        SCOPED_TRACE(piece.name);
        std::vector<std::vector<glm::vec2>> still;
        for (const SolidEntry& wall : piece.walls) still.push_back(Outline(wall));
        for (const SolidEntry& platform : piece.platforms) still.push_back(Outline(platform));
        std::vector<std::vector<glm::vec2>> everything = still;
        for (const MovingEntry& moving : piece.moving) {
            for (auto& reach : MovingReach(moving)) everything.push_back(reach);
        }
        for (const auto& outline : everything) {
            for (const glm::vec2& p : outline) EXPECT_LE(std::abs(p.x), kOuterFace + 0.001f);
        }
        const float floor = -kNormalPieceHeight / 2;
        for (float y = floor; y <= floor + piece.height; y += 0.05f) {
            ASSERT_GE(WidestGap(still, y), kPassage) << "blocked at y " << y;
        }
    }
}

// An opening the character only just fits through cannot be crossed without touching; a
// crossing between stacked solids is either shut or as roomy as a passage.
TEST_F(LevelContentTest, NoCrossingBetweenStackedSolidsIsANearMiss) {
    constexpr float kCharacterSize = 0.94f;
    for (const PieceDefinition& piece : Data().pieces) {
        std::vector<std::vector<glm::vec2>> still;
        for (const SolidEntry& wall : piece.walls) still.push_back(Outline(wall));
        for (const SolidEntry& platform : piece.platforms) still.push_back(Outline(platform));
        // Only where the character's middle can be, clear of the side walls.
        const float side = kInnerFace - kCharacterSize / 2;
        for (float x = -side; x <= side; x += 0.05f) {
            for (float height : EnclosedHeights(still, x)) {
                EXPECT_FALSE(height > kCharacterSize && height < kPassage)
                    << piece.name << ": " << height << " free at x " << x;
            }
        }
    }
}

TEST_F(LevelContentTest, EarlyPoolsLeaveTheMiddleOpen) {
    for (int pool = 0; pool < 4; ++pool) {
        for (const std::string& name : Data().content.pools[pool]) {
            const PieceDefinition& piece = Piece(name);
            std::vector<std::vector<glm::vec2>> solids;
            for (const SolidEntry& wall : piece.walls) solids.push_back(Outline(wall));
            for (const MovingEntry& moving : piece.moving) {
                for (auto& reach : MovingReach(moving)) solids.push_back(reach);
            }
            for (const auto& outline : solids) {
                for (float y = -4; y <= 4; y += 0.05f) {
                    const auto slice = Slice(outline, y);
                    if (!slice) continue;
                    EXPECT_TRUE(slice->first >= kOpenMiddle || slice->second <= -kOpenMiddle) << name << " at " << y;
                }
            }
        }
    }
}

TEST_F(LevelContentTest, SpawnedHazardsStartClearOfWallsAndMovingParts) {
    std::set<std::string> survival;
    for (const auto& pool : Data().content.pools) survival.insert(pool.begin(), pool.end());
    const float floor = -kNormalPieceHeight / 2;
    for (const std::string& name : survival) {
        const PieceDefinition& piece = Piece(name);
        const std::vector<Obstacle> obstacles = Obstacles(piece);
        for (const SlotUse& use : AllowedSlots(piece)) {
            for (const std::string& clash : Clashes(use.spawned, obstacles, floor, floor + piece.height)) {
                ADD_FAILURE() << name << " spawner " << use.spawner << " kind " << use.kind << " "
                              << kSlotNames[use.slot] << " slot: " << clash;
            }
        }
    }
}

// A slider turns and pauses at the first still solid it meets along its lane. Anything that
// touches it while it rests there turns it back into that solid, where the contact has already
// begun, so it slides through and off the track. At both ends of its lane the resting slider
// therefore keeps clear of every moving part's range and, by two of its steps, of other solids.
constexpr float kSliderStep = 0.15f;

// The x range a convex outline covers between two heights, if any.
std::optional<std::pair<float, float>> SliceBetween(const std::vector<glm::vec2>& outline, float low, float high) {
    constexpr int kSamples = 12;
    float left = 1e9f, right = -1e9f;
    const auto take = [&](float x) {
        left = std::min(left, x);
        right = std::max(right, x);
    };
    for (int i = 0; i <= kSamples; ++i) {
        if (auto slice = Slice(outline, low + (high - low) * float(i) / kSamples)) {
            take(slice->first);
            take(slice->second);
        }
    }
    for (const glm::vec2& p : outline) {
        if (p.y >= low && p.y <= high) take(p.x);
    }
    if (left > right) return std::nullopt;
    return std::make_pair(left, right);
}

// What touches a slider of the lane at height y, starting between `left` and `right`, where it
// rests against the first still solid on each side.
std::vector<std::string> RestingClashes(float y, float left, float right,
                                        const std::vector<std::vector<glm::vec2>>& still,
                                        const std::vector<Obstacle>& moving) {
    const float low = y - kSliderHalfSize.y, high = y + kSliderHalfSize.y;
    std::vector<std::pair<float, float>> slices;
    for (const auto& outline : still) {
        if (auto slice = SliceBetween(outline, low, high)) slices.push_back(*slice);
    }
    std::vector<std::string> clashes;
    for (const int side : {-1, 1}) {
        // Faces met on this side, nearest first.
        std::vector<float> faces;
        for (const auto& [from, to] : slices) {
            if (side > 0 && from >= right) faces.push_back(from);
            if (side < 0 && to <= left) faces.push_back(-to);
        }
        if (faces.empty()) continue;
        std::sort(faces.begin(), faces.end());
        const std::string end = side < 0 ? "left" : "right";
        if (faces.size() > 1 && faces[1] - faces[0] < 2 * kSliderStep) {
            clashes.push_back("rests against two solids at its " + end + " end");
        }
        const float face = float(side) * faces[0];
        const float inner = face - float(side) * 2 * kSliderHalfSize.x;
        const glm::vec2 a{std::min(face, inner) + kContactSlop, low + kContactSlop};
        const glm::vec2 b{std::max(face, inner) - kContactSlop, high - kContactSlop};
        const Rounded resting{{a, {b.x, a.y}, b, {a.x, b.y}}, 0.0f};
        for (const Obstacle& part : moving) {
            if (Overlap(resting, part.body)) clashes.push_back("rests at its " + end + " end in the " + part.name);
        }
    }
    return clashes;
}

TEST_F(LevelContentTest, SlidersRestAtTheEndsOfTheirLanesUntouched) {
    std::set<std::string> survival;
    for (const auto& pool : Data().content.pools) survival.insert(pool.begin(), pool.end());
    for (const std::string& name : survival) {
        const PieceDefinition& piece = Piece(name);
        std::vector<std::vector<glm::vec2>> still;
        for (const SolidEntry& wall : piece.walls) still.push_back(Outline(wall));
        for (const SolidEntry& platform : piece.platforms) still.push_back(Outline(platform));
        std::vector<Obstacle> moving;
        for (size_t i = 0; i < piece.moving.size(); ++i) {
            moving.push_back({"range of moving part " + std::to_string(i), SweptBody(piece.moving[i])});
        }
        for (const SlotUse& use : AllowedSlots(piece)) {
            if (use.kind != 1) continue;
            const SpawnerEntry& spawner = piece.spawners[use.spawner];
            const glm::vec3 slot = spawner.enemies[0].positions.at(use.slot);
            const float y = spawner.position.y + slot.y;
            const float left = spawner.position.x + std::min(slot.x, slot.z) - kSliderHalfSize.x;
            const float right = spawner.position.x + std::max(slot.x, slot.z) + kSliderHalfSize.x;
            for (const std::string& clash : RestingClashes(y, left, right, still, moving)) {
                ADD_FAILURE() << name << " spawner " << use.spawner << " " << kSlotNames[use.slot]
                              << " slider: " << clash;
            }
        }
    }
}

float Luminance(engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// In every piece's palette a hazard outshines the walls and is ringed darker than any wall's core,
// so hue is never all that tells them apart. The solid part of each kind is the one tagged "Enemy".
TEST_F(LevelContentTest, HazardsReadApartFromTheWallsOfEveryPalette) {
    float brightestWall = 0.0f;
    for (const PieceDefinition& piece : Data().pieces) {
        for (const SolidEntry& wall : piece.walls) brightestWall = std::max(brightestWall, Luminance(wall.color));
        for (const MovingEntry& moving : piece.moving) {
            brightestWall = std::max(brightestWall, Luminance(moving.part.color));
        }
    }
    engine::Engine engine{1};
    RegisterEnemyTemplates(engine.scene());
    for (int kind : {1, 2, 3, 5}) {
        const std::string name = "Enemy_0" + std::to_string(kind);
        SCOPED_TRACE(name);
        engine::GameObject& hazard = engine.scene().Instantiate(name, glm::vec3(0.0f));
        std::vector<engine::GameObject*> parts = {&hazard};
        for (engine::GameObject* child : hazard.Children()) parts.push_back(child);
        const auto solid = std::find_if(parts.begin(), parts.end(), [](auto* part) { return part->CompareTag("Enemy"); });
        ASSERT_NE(solid, parts.end());
        const auto* body = (*solid)->GetComponent<engine::SpriteRenderer>();
        const engine::GameObject* outline = (*solid)->FindChild("Outline");
        ASSERT_NE(body, nullptr);
        ASSERT_NE(outline, nullptr);
        EXPECT_GT(Luminance(body->color), brightestWall + 0.1f);
        EXPECT_LT(Luminance(outline->GetComponent<engine::SpriteRenderer>()->color), 0.1f * brightestWall);
    }
}

// A pickup crossing the track passes over its walls and hazards, never behind them.
TEST_F(LevelContentTest, PickupsDrawAboveEveryWallAndHazard) {
    engine::Engine engine{1};
    RegisterEnemyTemplates(engine.scene());
    RegisterPickupTemplates(engine.scene());
    RegisterLevelPieces(engine.scene(), Data().pieces, HazardEntryHooks());
    const auto orders = [&](const std::vector<std::string>& templates) {
        std::vector<int> found;
        for (const std::string& name : templates) {
            std::vector<engine::SpriteRenderer*> sprites;
            // Hidden parts (a hazard's hint) are not the track.
            engine.scene().Instantiate(name, glm::vec3(0.0f)).GetComponentsInChildren(sprites);
            for (const engine::SpriteRenderer* sprite : sprites) found.push_back(sprite->sortingOrder);
        }
        return found;
    };
    std::vector<std::string> track = EnemyTemplateNames();
    for (const PieceDefinition& piece : Data().pieces) track.push_back(piece.name);
    const std::vector<int> trackOrders = orders(track);
    const std::vector<int> pickupOrders = orders(PickupTemplateNames());
    EXPECT_GT(*std::min_element(pickupOrders.begin(), pickupOrders.end()),
              *std::max_element(trackOrders.begin(), trackOrders.end()));
}

// The check above passes silently if it misses overlaps, so it is shown catching each sort here.
TEST(LevelContentClearanceTest, CatchesEachSortOfOverlap) {
    PieceDefinition piece;
    SolidEntry side;
    side.size = {1.0f, 8.0f};
    side.position = {-4.0f, 0.0f};
    piece.walls.push_back(side);
    SolidEntry bumper;
    bumper.shape = SolidShape::Circle;
    bumper.position = {0.0f, -3.0f};
    piece.platforms.push_back(bumper);
    MovingEntry shelf;
    shelf.part.size = {1.0f, 0.4f};
    shelf.part.position = {-2.0f, 2.0f};
    shelf.moveOnX = true;
    shelf.minX = -2.0f;
    shelf.maxX = 0.0f;
    piece.moving.push_back(shelf);
    const std::vector<Obstacle> obstacles = Obstacles(piece);

    struct Case {
        int kind;
        glm::vec3 slot;
        std::string hits;  // empty when clear
        glm::vec2 spawner{0.0f};
    };
    const Case cases[] = {
        {1, {-2.7f, -1.0f, 2.7f}, ""},
        {1, {-2.95f, -1.0f, 2.7f}, "wall 0"},
        {2, {1.3f, 2.0f, 1.3f}, "moving part 0"},
        {2, {1.5f, 2.0f, 2.3f}, ""},
        {3, {0.0f, -1.0f, 0.0f}, "platform 0"},
        {4, {0.0f, -3.0f, 0.0f}, ""},
        {5, {-2.6f, -3.0f, 2.6f}, ""},
        {5, {-2.6f, 0.8f, 2.6f}, "piece's ends", {0.0f, 3.0f}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> clashes = Clashes(SpawnedAt(c.kind, c.slot, c.spawner), obstacles, -4, 4);
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " at " + std::to_string(c.slot.x) + ", " +
                     std::to_string(c.spawner.y + c.slot.y));
        if (c.hits.empty()) {
            EXPECT_TRUE(clashes.empty()) << clashes.front();
        } else {
            ASSERT_EQ(clashes.size(), 1u);
            EXPECT_NE(clashes[0].find(c.hits), std::string::npos) << clashes[0];
        }
    }
}

// The same for the sliders' resting places: a shelf bobbing by the left wall, and a right wall
// built of two boxes that meet at y 2.
TEST(LevelContentClearanceTest, CatchesWhatTouchesARestingSlider) {
    const auto box = [](glm::vec2 position, glm::vec2 size) {
        SolidEntry solid;
        solid.position = position;
        solid.size = size;
        return Outline(solid);
    };
    const std::vector<std::vector<glm::vec2>> still = {box({-4.0f, 0.0f}, {1.0f, 8.0f}), box({4.0f, -1.0f}, {1.0f, 6.0f}),
                                                       box({4.0f, 3.0f}, {1.0f, 2.0f})};
    MovingEntry shelf;
    shelf.part.size = {1.9f, 0.5f};
    shelf.part.position = {-2.65f, -1.0f};
    shelf.moveOnY = true;
    shelf.minY = -2.0f;
    shelf.maxY = 0.0f;
    const std::vector<Obstacle> moving = {{"range of moving part 0", SweptBody(shelf)}};

    struct Case {
        float y;
        std::string hits;  // empty when clear
    };
    for (const Case& c : {Case{3.0f, ""}, Case{-2.9f, ""}, Case{-0.7f, "left end in the range of moving part 0"},
                          Case{2.1f, "two solids at its right end"}}) {
        SCOPED_TRACE("lane at y " + std::to_string(c.y));
        const std::vector<std::string> clashes = RestingClashes(c.y, -1.0f, 1.0f, still, moving);
        if (c.hits.empty()) {
            EXPECT_TRUE(clashes.empty()) << clashes.front();
        } else {
            ASSERT_EQ(clashes.size(), 1u);
            EXPECT_NE(clashes[0].find(c.hits), std::string::npos) << clashes[0];
        }
    }
}

TEST_F(LevelContentTest, EveryPieceBuilds) {
    engine::Engine engine{3};
    RegisterLevelPieces(engine.scene(), Data().pieces);
    for (const PieceDefinition& piece : Data().pieces) {
        engine::GameObject& built = engine.scene().Instantiate(piece.name, {0.0f, 100.0f, 0.0f});
        EXPECT_EQ(built.name, piece.name);
        EXPECT_FALSE(built.Children().empty());
    }
}

}  // namespace
