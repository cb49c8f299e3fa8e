#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/levels/level_loader.h"
#include "content/levels/level_piece_builder.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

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

// Every place a moving part reaches along x, at its bounds.
std::vector<std::vector<glm::vec2>> MovingReach(const MovingEntry& moving) {
    if (!moving.moveOnX) return {Outline(moving.part)};
    const float x = moving.part.position.x;
    return {Outline(moving.part, {moving.minX - x, 0.0f}), Outline(moving.part, {moving.maxX - x, 0.0f})};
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
