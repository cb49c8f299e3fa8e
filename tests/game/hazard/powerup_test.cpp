#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "content/pickups/incoming_marks.h"
#include "game/game_component.h"
#include "game/game_context.h"
#include "content/pickups/powerup_parts.h"
#include "engine/physics/collision_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/hazard/powerup.h"
#include "game/hazard/powerup_blade.h"
#include "game/hazard/powerup_bomb_explode.h"
#include "game/hazard/powerup_long.h"
#include "pickup_fixture.h"

namespace {

// Ends the round on touching anything solid, as the player does on a hazard.
class DiesOnTouch : public GameComponent {
public:
    // Ends the round from inside a physics callback, so the change can fall in the same step as a
    // pickup's own contact.
    void OnCollisionEnter2D(const engine::Collision2D&) override { game().round.gameOn = false; }
};

class PowerupTest : public PickupFixture {
protected:
    // A pickup as the schedule creates it: present, at one side of the track.
    Powerup& CreatePickup(const std::string& templateName, glm::vec3 at) {
        // Set by hand because no schedule runs here; without it, a later check that the flag was
        // cleared would prove nothing.
        game().round.powerupPresent = true;
        engine::GameObject& root = engine.scene().Instantiate(templateName, at);
        // The handle turns false once the object is destroyed, while the returned reference would
        // dangle. A second call overwrites it, so one pickup is tracked at a time.
        pickupRoot = root.Handle();
        return *root.GetComponentInChildren<Powerup>();
    }
    bool PickupGone() const { return !pickupRoot; }
    // The bomb has no flag here, so taking one must leave this false.
    bool AnyTimedEffect() {
        const RoundState& r = game().round;
        return r.powerUp_Time_active || r.powerUp_Weight_active || r.powerUp_Power_active || r.powerUp_Stop_active ||
               r.powerUp_Long_active;
    }

    engine::ObjectHandle pickupRoot;
};

TEST_F(PowerupTest, TravelsAwayFromItsSideAtItsOwnSpeed) {
    // The time effect does not slow pickups down.
    game().round.powerUp_TimeSpeed = 0.4f;
    // The sign of the starting x picks the direction, and exactly 0 goes left. The expected step
    // is the plain speed, without the 0.4 time factor set above.
    for (auto [startX, step] : {std::tuple{8.5f, -1.0f}, {-8.5f, 1.0f}, {0.0f, -1.0f}}) {
        SCOPED_TRACE(startX);
        Powerup& pickup = CreatePickup(kPowerupTimeTemplate, {startX, 3.0f, 0.0f});
        Frame();
        EXPECT_EQ(pickup.goingLeft, step < 0);
        EXPECT_FLOAT_EQ(pickupRoot->transform.Position().x, startX + step * pickup.speed);
        EXPECT_FLOAT_EQ(pickupRoot->transform.Position().y, 3.0f);
        engine.scene().Destroy(*pickupRoot.Get());
        Frame();
    }
}

TEST_F(PowerupTest, LeavesTheTrackPastTheFarSideOrWellBelowTheCamera) {
    // One unit a frame: after 17 frames it stands at exactly -8.5, still on the track.
    CreatePickup(kPowerupStopTemplate, {8.5f, 0.0f, 0.0f}).speed = 1.0f;
    Frames(17);
    EXPECT_FALSE(PickupGone());
    Frame();
    EXPECT_TRUE(PickupGone());
    EXPECT_FALSE(game().round.powerupPresent);

    // The pickup is at height 2, so the camera goes to 8 and then 8.01. The limit is strict: 6
    // below stays, 6.01 below goes.
    for (auto [below, removed] : {std::tuple{6.0f, false}, {6.01f, true}}) {
        SCOPED_TRACE(below);
        CreatePickup(kPowerupStopTemplate, {-8.5f, 2.0f, 0.0f});
        Frame();
        game().camera.cameraGlobalHeight = 2.0f + below;
        Frame();
        EXPECT_EQ(PickupGone(), removed);
        EXPECT_EQ(game().round.powerupPresent, !removed);
        // A removed pickup leaves the handle empty, so only a survivor can be dereferenced and
        // destroyed.
        if (!PickupGone()) engine.scene().Destroy(*pickupRoot.Get());
        game().camera.cameraGlobalHeight = 0.0f;
        Frame();
    }
    // Leaving by the side or the bottom is not a smash: neither the count nor a burst may appear.
    EXPECT_EQ(game().save.powerupsSmashed, 0);
    EXPECT_EQ(TrackChildrenNamed(std::string(kPowerupStopTemplate) + "_Burst"), 0);
}

TEST_F(PowerupTest, BurstsWithoutEffectWhenTheRoundEnds) {
    CreatePickup(kPowerupPowerTemplate, {8.5f, 0.0f, 0.0f});
    Frame();
    game().round.gameOn = false;
    Frame();
    EXPECT_TRUE(PickupGone());
    EXPECT_FALSE(game().round.powerupPresent);
    // Unlike leaving the track, the end of the round does show a burst, though it still counts
    // nothing.
    EXPECT_EQ(TrackChildrenNamed(std::string(kPowerupPowerTemplate) + "_Burst"), 1);
    EXPECT_FALSE(AnyTimedEffect());
    EXPECT_EQ(game().save.powerupsSmashed, 0);
}

TEST_F(PowerupTest, TouchStartsItsEffectCountsAndBursts) {
    struct Case {
        const char* pickup;
        bool RoundState::*effect;  // null: the bomb, which starts no timed effect
    };
    const Case cases[] = {
        {kPowerupTimeTemplate, &RoundState::powerUp_Time_active},
        {kPowerupWeightTemplate, &RoundState::powerUp_Weight_active},
        {kPowerupPowerTemplate, &RoundState::powerUp_Power_active},
        {kPowerupStopTemplate, &RoundState::powerUp_Stop_active},
        {kPowerupBombTemplate, nullptr},
        {kPowerupLongTemplate, &RoundState::powerUp_Long_active},
    };
    // Runs on across the cases because the save record is not reset between them, reaching 6 at
    // the last.
    int taken = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pickup);
        Powerup& pickup = CreatePickup(c.pickup, {8.5f, 1.0f, 0.0f});
        // Holds the pickup on top of the player, so contact does not depend on its travel.
        pickup.speed = 0;
        engine::GameObject& player = StandInPlayer({8.5f, 1.0f});
        Frames(3);
        EXPECT_TRUE(PickupGone());
        EXPECT_FALSE(game().round.powerupPresent);
        EXPECT_EQ(game().save.powerupsSmashed, ++taken);
        EXPECT_TRUE(game().shake.shakeSmall);
        EXPECT_EQ(TrackChildrenNamed(std::string(c.pickup) + "_Burst"), 1);
        if (c.effect) {
            EXPECT_TRUE(game().round.*c.effect);
            EXPECT_EQ(TrackChildrenNamed(kBombExplosionTemplate), 0);
        } else {
            EXPECT_FALSE(AnyTimedEffect());
            EXPECT_EQ(TrackChildrenNamed(kBombExplosionTemplate), 1);
        }
        // Clears the effect flags, or the four timed effects before the bomb would make
        // AnyTimedEffect true in its case. gameOn then has to go back on, since a pickup bursts by
        // itself when the round is over.
        game().round = {};
        game().round.gameOn = true;
        game().shake.shakeSmall = false;
        engine.scene().Destroy(player);
        // Removes bursts and the explosion, so the next case counts its own objects only.
        for (engine::GameObject* child : track.Children()) engine.scene().Destroy(*child);
        Frame();
    }
}

TEST_F(PowerupTest, TakenAsTheRoundEndsBurstsOnce) {
    CreatePickup(kPowerupWeightTemplate, {8.5f, 1.0f, 0.0f}).speed = 0;
    // The player overlaps this hazard and the pickup together. That gives the pickup two reasons
    // to burst, the touch and the end of the round, yet there must be one burst and one smash.
    StandInEnemy({8.5f, 1.0f});
    StandInPlayer({8.5f, 1.0f}).AddComponent<DiesOnTouch>();
    Frames(3);
    EXPECT_FALSE(game().round.gameOn);
    EXPECT_TRUE(PickupGone());
    EXPECT_EQ(TrackChildrenNamed(std::string(kPowerupWeightTemplate) + "_Burst"), 1);
    EXPECT_EQ(game().save.powerupsSmashed, 1);
}

TEST_F(PowerupTest, OnlyThePlayerTakesIt) {
    CreatePickup(kPowerupTimeTemplate, {8.5f, 1.0f, 0.0f}).speed = 0;
    engine::GameObject& other = StandInPlayer({8.5f, 1.0f});
    // The same body that takes a pickup elsewhere, with another tag: the tag decides, not the
    // shape.
    other.tag = "Enemy";
    Frames(3);
    EXPECT_FALSE(PickupGone());
    EXPECT_FALSE(game().round.powerUp_Time_active);
    EXPECT_EQ(game().save.powerupsSmashed, 0);
}

TEST_F(PowerupTest, SixKindsToldApartByShapeIconAndColour) {
    std::set<std::tuple<engine::ShapeKind, size_t, float, float, float>> looks;
    std::set<std::vector<engine::ShapeKind>> icons;
    for (const std::string& name : PickupTemplateNames()) {
        SCOPED_TRACE(name);
        engine::GameObject& root = engine.scene().Instantiate(name);
        const Powerup& pickup = *root.GetComponentInChildren<Powerup>();
        // The flags add up as 0 or 1 each, so a sum of 1 means exactly one kind is set.
        EXPECT_EQ(pickup.powerUp_Time + pickup.powerUp_Weight + pickup.powerUp_Power + pickup.powerUp_Stop +
                      pickup.powerUp_Bomb + pickup.powerUp_Long,
                  1);
        EXPECT_TRUE(engine.scene().HasTemplate(pickup.explode));
        // A bomb must name the template it explodes into, and the other kinds must leave that name
        // empty.
        EXPECT_EQ(pickup.powerUp_Bomb, !pickup.powerUp_Bomb_Actual.empty());
        const engine::GameObject& face = *pickup.gameObject().FindChild("Body");
        const auto& body = *face.GetComponent<engine::SpriteRenderer>();
        const auto& rim = *pickup.gameObject().FindChild("Rim")->GetComponent<engine::SpriteRenderer>();
        // Equal looks collapse in the set, so six entries at the end mean that every pair differs
        // in shape, point count or rim colour.
        looks.emplace(body.shape.kind, body.shape.points.size(), rim.color.r, rim.color.g, rim.color.b);
        std::vector<engine::SpriteRenderer*> iconParts;
        pickup.gameObject().FindChild("Icon")->GetComponentsInChildren(iconParts);
        std::vector<engine::ShapeKind> iconShapes;
        for (const engine::SpriteRenderer* part : iconParts) iconShapes.push_back(part->shape.kind);
        // Vectors compare in order, so sorting keeps two icons with the same shapes in a different
        // order from passing as distinct.
        std::sort(iconShapes.begin(), iconShapes.end());
        icons.insert(iconShapes);
        engine.scene().Destroy(root);
    }
    EXPECT_EQ(PickupTemplateNames().size(), 6u);
    EXPECT_EQ(looks.size(), 6u);
    EXPECT_EQ(icons.size(), 6u);
}

// The blade and long body on a character stand-in, as the character templates attach them.
class PowerupPartsTest : public PowerupTest {
protected:
    PowerupPartsTest() {
        player.transform.localScale = glm::vec3(Player::kGrownScale);
        AttachPowerupParts(engine.scene(), player, engine::colors::kWhite);
        // Both pointers are unset until the parts have been attached and found here, so this
        // follows AttachPowerupParts.
        blade = player.GetComponentInChildren<Powerup_Blade>();
        longBody = player.GetComponentInChildren<Powerup_Long>();
    }

    engine::GameObject& player = StandInPlayer({0.0f, 0.0f}, 0.47f);
    Powerup_Blade* blade;
    Powerup_Long* longBody;
};

TEST_F(PowerupPartsTest, BladeArmedOnlyUnderPowerDestroysAndCountsHazards) {
    engine::GameObject& near = StandInEnemy({0.6f, 0.0f});
    Frames(3);
    EXPECT_FALSE(blade->blade_Actual->ActiveSelf());
    EXPECT_FALSE(blade->blade_collider->Enabled());
    EXPECT_TRUE(near.ActiveInHierarchy() && !near.IsMarkedForDestruction());

    game().round.powerUp_Power_active = true;
    // Shares its name with the hazard and differs in tag, so what survives shows that the blade
    // goes by tag. After these frames `near` refers to a destroyed object and must not be read.
    engine::GameObject& wall = StandInEnemy({-0.6f, 0.0f}, "KillPlayer");
    Frames(3);
    EXPECT_TRUE(blade->blade_Actual->ActiveSelf());
    EXPECT_EQ(TrackChildNamed("StandInEnemy"), &wall);  // the hazard is gone, the wall stays
    EXPECT_EQ(game().save.enemiesDestroyed, 1);
    EXPECT_EQ(TrackChildrenNamed(kHitEnemyTemplate), 1);

    game().round.powerUp_Power_active = false;
    Frame();
    EXPECT_FALSE(blade->blade_Actual->ActiveSelf());
    EXPECT_FALSE(blade->blade_collider->Enabled());
}

TEST_F(PowerupPartsTest, LongBodyShownWhileTheLongEffectRuns) {
    for (bool active : {true, false}) {
        game().round.powerUp_Long_active = active;
        Frame();
        EXPECT_EQ(longBody->long_Actual->ActiveSelf(), active);
    }
}

class PowerupBombTest : public PowerupTest {
protected:
    Powerup_BombExplode& Explode(glm::vec2 at) {
        engine::GameObject& root = engine.scene().Instantiate(kBombExplosionTemplate, {at, 0.0f}, &track);
        Powerup_BombExplode& bomb = *root.GetComponentInChildren<Powerup_BombExplode>();
        // Replaces the template's values before the first frame, so the timings below rest on
        // these numbers: full size at 0.5 s, removal at 1 s.
        bomb.howLongToGrow = 0.5f;
        bomb.howBigToGrow = 9.0f;
        bomb.howLongTillDeath = 1.0f;
        return bomb;
    }
};

TEST_F(PowerupBombTest, GrowsThenGoesQuietThenIsRemoved) {
    Powerup_BombExplode& bomb = Explode({0.0f, 0.0f});
    // Taken now because `bomb` is destroyed along with its root, while the handle can still be
    // tested afterwards.
    const engine::ObjectHandle root = bomb.mainParent;
    Seconds(0.25f);
    // Steady growth from 1 to 9 passes 5 at half time. That is 16 units a second, so the tolerance
    // of 0.2 covers about 0.0125 s.
    EXPECT_NEAR(bomb.growThis->transform.localScale.x, 5.0f, 0.2f);
    EXPECT_TRUE(bomb.explosion_Collider->Enabled());
    Seconds(0.25f);  // full size in this frame, still hitting
    EXPECT_FLOAT_EQ(bomb.growThis->transform.localScale.y, 9.0f);
    EXPECT_TRUE(bomb.explosion_Collider->Enabled());
    EXPECT_TRUE(bomb.explosion_Visual->Enabled());
    Frame();
    EXPECT_FALSE(bomb.explosion_Collider->Enabled());
    EXPECT_FALSE(bomb.explosion_Visual->Enabled());
    // Brings the total to just over 0.95 s, short of the 1 s lifetime; the next 0.1 s crosses it.
    Seconds(0.45f);
    EXPECT_TRUE(root);
    Seconds(0.1f);
    EXPECT_FALSE(root);
}

TEST_F(PowerupBombTest, DestroysTheHazardsItReachesWhileGrowing) {
    StandInEnemy({3.0f, 0.0f});
    StandInEnemy({0.0f, -2.0f});
    engine::GameObject& far = StandInEnemy({7.0f, 0.0f});
    StandInEnemy({-1.0f, 0.0f}, "KillPlayer");
    Explode({0.0f, 0.0f});
    Seconds(0.6f);
    EXPECT_EQ(game().save.enemiesDestroyed, 2);
    EXPECT_EQ(TrackChildrenNamed(kHitEnemyTemplate), 2);
    EXPECT_EQ(TrackChildrenNamed("StandInEnemy"), 2);
    EXPECT_TRUE(far.ActiveInHierarchy());

    // Quiet at full size: a hazard inside its reach now is left alone.
    StandInEnemy({2.0f, 0.0f});
    // About 0.8 s in total, so the blast object still exists and the new hazard survives because
    // the collider is off, not because the bomb has gone.
    Seconds(0.2f);
    EXPECT_EQ(game().save.enemiesDestroyed, 2);
}

TEST_F(PowerupBombTest, AHazardReachedByTwoBlastsAtOnceCountsOnce) {
    StandInEnemy({0.0f, 0.0f});
    Explode({-0.5f, 0.0f});
    // Both blasts start half a unit from the hazard, so each can report it before it is really
    // removed. The second report must add neither to the count nor to the hit effects.
    Explode({0.5f, 0.0f});
    Frames(3);
    EXPECT_EQ(game().save.enemiesDestroyed, 1);
    EXPECT_EQ(TrackChildrenNamed(kHitEnemyTemplate), 1);
}

}  // namespace
