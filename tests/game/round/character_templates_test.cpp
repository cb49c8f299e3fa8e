/*
 * Checks the character templates by spawning them and inspecting the result: the parts each must
 * have, the extras of characters 7 to 11, and how they look. The last test works on geometry.
 * DrawnPoints turns the sprites under an object into world-space vertices, Around reduces the
 * meter's vertices to a box, and the aim's vertices are tested against that box at each angle.
 * Loops over the characters name the current one in their failure output, so a broken template can
 * be told from the others.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "content/characters/character_effects.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/shape_mesh.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/round/player_07_rainbow.h"
#include "game/round/player_07_rainbow_trail.h"
#include "game/round/player_08_death_spin.h"
#include "round_fixture.h"

namespace {

using CharacterTemplatesTest = RoundFixture;

// An empty list counts as a failure, because a template that was never given its effects would
// otherwise pass the loop without a single check.
bool AllLive(const std::vector<engine::ComponentRef<engine::ParticleSystem>>& effects) {
    for (const auto& effect : effects) {
        if (!effect) return false;
    }
    return !effects.empty();
}

TEST_F(CharacterTemplatesTest, EveryCharacterIsWiredForPlay) {
    for (int number = 0; number < kCharacterCount; ++number) {
        SCOPED_TRACE(CharacterTemplateName(number));
        Player& player = SpawnPlayer(number);
        const engine::GameObject& root = player.gameObject();
        EXPECT_TRUE(root.CompareTag("Player"));
        EXPECT_NE(root.GetComponent<engine::CircleCollider2D>(), nullptr);
        EXPECT_TRUE(player.playerRB);
        // Pointers to the handles are listed, so the loop tests the player's own fields and a new
        // required part needs just one more entry.
        for (const engine::ObjectHandle* part :
             {&player.allBoostBarRelated, &player.playerBoostBarCurrent, &player.playerRotationIndicator,
              &player.directionAngle, &player.boostGlow, &player.allBoostParticles, &player.trail, &player.deathSpot,
              &player.winSpot, &player.leaveBehind}) {
            EXPECT_TRUE(*part);
        }
        EXPECT_TRUE(AllLive(player.boostParticle));
        EXPECT_TRUE(player.powerUp_Power_Particle);
        EXPECT_TRUE(player.powerUp_Weight_Particle);
        EXPECT_TRUE(player.trail->GetComponent<engine::TrailRenderer>());
        // These effects are held as template names and not as objects, so the check is that the
        // scene can build them on demand.
        for (const std::string* effect : {&player.deathParticle, &player.growParticle, &player.playerSpawnPreamble,
                                          &player.finishChallengeParticle, &player.winParticle}) {
            EXPECT_TRUE(engine.scene().HasTemplate(*effect)) << *effect;
        }
        // The player goes before the next one is spawned, and the frame lets the destruction take
        // effect.
        engine.scene().Destroy(player.gameObject());
        Frame();
    }
}

TEST_F(CharacterTemplatesTest, CharactersSevenToElevenCarryTheirExtras) {
    EXPECT_NE(SpawnPlayer(7).gameObject().GetComponentInChildren<Player_07_rainbow>(), nullptr);
    EXPECT_NE(SpawnPlayer(7).trail->GetComponent<Player_07_rainbowTrail>(), nullptr);
    EXPECT_NE(SpawnPlayer(8).gameObject().GetComponentInChildren<Player_08_deathSpin>(), nullptr);
    EXPECT_EQ(SpawnPlayer(9).player_09_booster, kBoosterTemplate);
    EXPECT_TRUE(SpawnPlayer(10).player_10_spinner);
    Player& sparkly = SpawnPlayer(11);
    EXPECT_TRUE(AllLive(sparkly.player_11_boostParticle));
    // The two lists must be equally long because boostCurrent indexes both of them.
    EXPECT_EQ(sparkly.player_11_boostParticle.size(), sparkly.boostParticle.size());
}

TEST_F(CharacterTemplatesTest, EachCharacterLooksItsOwn) {
    // Colour and shape kind together form a look. The set drops duplicates, so two characters that
    // share all four values leave it one short of the expected size.
    std::set<std::tuple<float, float, float, int>> looks;
    for (int number = 0; number < kCharacterCount; ++number) {
        if (number == 7) continue;  // drawn by its rainbow bands
        const engine::GameObject* body = SpawnPlayer(number).gameObject().FindChild("Body");
        ASSERT_NE(body, nullptr) << number;
        const auto* sprite = body->GetComponent<engine::SpriteRenderer>();
        looks.insert({sprite->color.r, sprite->color.g, sprite->color.b, static_cast<int>(sprite->shape.kind)});
    }
    EXPECT_EQ(looks.size(), static_cast<size_t>(kCharacterCount - 1));
}

// Where the sprites under `part` draw, in world coordinates.
std::vector<glm::vec2> DrawnPoints(const engine::GameObject& part) {
    std::vector<engine::SpriteRenderer*> sprites;
    part.GetComponentsInChildren(sprites);
    std::vector<glm::vec2> points;
    for (const engine::SpriteRenderer* sprite : sprites) {
        std::vector<engine::Vertex> triangles;
        engine::TessellateShape(sprite->shape, sprite->color, triangles);
        // The world matrix includes the turns and offsets of the parents, so the points of the aim
        // and the meter can be compared directly. The fourth component of 1 below makes the
        // translation count.
        const glm::mat4 toWorld = sprite->transform().WorldMatrix();
        for (const engine::Vertex& vertex : triangles) {
            points.push_back(glm::vec2(toWorld * glm::vec4(vertex.position, 0.0f, 1.0f)));
        }
    }
    return points;
}

// Starts inverted, with low above high, so the first point added sets both corners. Without points
// it stays inverted and holds nothing. The comparisons are strict, so a point exactly on an edge
// is outside.
struct Box {
    glm::vec2 low{1e9f};
    glm::vec2 high{-1e9f};
    bool Holds(glm::vec2 p) const { return p.x > low.x && p.x < high.x && p.y > low.y && p.y < high.y; }
};

Box Around(const std::vector<glm::vec2>& points) {
    Box box;
    for (const glm::vec2& p : points) {
        box.low = glm::min(box.low, p);
        box.high = glm::max(box.high, p);
    }
    return box;
}

// The arrow's corners, at every angle the swing reaches (a step past either limit), stay off the meter.
TEST_F(CharacterTemplatesTest, TheAimNeverCoversTheMeter) {
    for (int number = 0; number < kCharacterCount; ++number) {
        SCOPED_TRACE(CharacterTemplateName(number));
        Player& player = GrownPlayer(number);
        // Measured once per character, since the loop turns the aim alone and the meter stays
        // where it is.
        const Box meter = Around(DrawnPoints(*player.allBoostBarRelated.Get()));
        for (float degrees = player.playerRotationMin - player.rotationSpeed;
             degrees <= player.playerRotationMax + player.rotationSpeed; degrees += 1.0f) {
            // The angle is set directly, without running frames, so the swing's own timing cannot
            // skip one of the one-degree steps.
            player.playerRotationIndicator->transform.SetLocalEulerZ(degrees);
            const std::vector<glm::vec2> aim = DrawnPoints(*player.playerRotationIndicator.Get());
            EXPECT_TRUE(std::none_of(aim.begin(), aim.end(), [&](glm::vec2 p) { return meter.Holds(p); }))
                << "at " << degrees << " degrees";
        }
        engine.scene().Destroy(player.gameObject());
        Frame();
    }
}

}  // namespace
