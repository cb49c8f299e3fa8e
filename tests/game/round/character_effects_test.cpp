/*
 * Runs the cosmetic components of single characters frame by frame and reads back their colours,
 * angles and particles. The first three tests put a component on a bare object, while the last one
 * grows real players and sets off their effects through the game-wide confirm flag. An object
 * whose component needs fields filled in is switched off first and on afterwards, so the component
 * starts with those fields set. The expectations are tied to the number of frames run so far, so
 * the order of the frame calls matters.
 */
#include <gtest/gtest.h>

#include "content/characters/character_effects.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/round/player_07_rainbow.h"
#include "game/round/player_07_rainbow_trail.h"
#include "game/round/player_08_death_spin.h"
#include "round_fixture.h"

namespace {

using CharacterEffectsTest = RoundFixture;

// Three distinct colours, so a wrong index or a missed wrap shows up when colours are compared.
const std::vector<engine::Color> kThree = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};

TEST_F(CharacterEffectsTest, RainbowStepsEverySetFlagAndWraps) {
    engine::GameObject& object = engine.scene().CreateObject("Rainbow");
    object.SetActive(false);
    auto& rainbow = object.AddComponent<Player_07_rainbow>();
    rainbow.colors = kThree;
    rainbow.bands8 = true;
    rainbow.bands1 = true;
    for (int band = 0; band < 3; ++band) {
        rainbow.bands.emplace_back(&engine.scene().CreateObject("Band", &object).AddComponent<engine::SpriteRenderer>());
    }
    object.SetActive(true);
    // Band 0 steps twice (both flags), the others once; indices start 0, 1, 2.
    EXPECT_EQ(rainbow.band0color, 2);
    EXPECT_EQ(rainbow.band1color, 2);
    EXPECT_EQ(rainbow.band2color, 0);
    EXPECT_EQ(rainbow.bands[0]->color, kThree[2]);
    EXPECT_EQ(rainbow.bands[2]->color, kThree[0]);
    Seconds(1.0f);
    EXPECT_EQ(rainbow.band0color, 2);  // not yet past howLong
    Frames(2);
    // The second round of steps takes band 0 from 2 through 0 to 1, as both flags step it again,
    // and band 1 from 2 to 0.
    EXPECT_EQ(rainbow.band0color, 1);
    EXPECT_EQ(rainbow.bands[1]->color, kThree[0]);
}

TEST_F(CharacterEffectsTest, RainbowTrailStartsAtARandomColourAndMovesOn) {
    engine::GameObject& object = engine.scene().CreateObject("Trail");
    object.SetActive(false);
    auto& ribbon = object.AddComponent<engine::TrailRenderer>();
    auto& colours = object.AddComponent<Player_07_rainbowTrail>();
    colours.colors = kThree;
    colours.trail = &ribbon;
    object.SetActive(true);
    // The starting index is random, so the later check is relative to it: a start at 2 must move
    // on to 0.
    const int first = colours.trail01;
    EXPECT_EQ(ribbon.startColor, kThree[first]);
    Seconds(1.05f);
    EXPECT_EQ(colours.trail01, (first + 1) % 3);
    EXPECT_EQ(ribbon.startColor, kThree[colours.trail01]);
}

TEST_F(CharacterEffectsTest, DeathSpinTicks45DegreesOnceASecond) {
    auto& spin = engine.scene().CreateObject("Hand").AddComponent<Player_08_deathSpin>();
    // The first turn happens as the component is added, before a frame has run. After that, 59
    // frames stay short of a second and 61 are past it.
    EXPECT_FLOAT_EQ(spin.transform().LocalEulerZ(), 45.0f);
    Frames(59);
    EXPECT_FLOAT_EQ(spin.transform().LocalEulerZ(), 45.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(spin.transform().LocalEulerZ(), 90.0f);
}

TEST_F(CharacterEffectsTest, FwumpEffectsOfCharactersNineTenAndEleven) {
    auto fwump = [&](Player& player) {
        game().controls.control_Confirm = true;
        Frame();
        (void)player;
    };
    Player& rocket = GrownPlayer(9);
    fwump(rocket);
    fwump(rocket);
    int boosters = 0;
    for (const engine::GameObject* child : track.Children()) boosters += child->name == kBoosterTemplate ? 1 : 0;
    EXPECT_EQ(boosters, 2);
    // Confirm belongs to the game and not to one player, so each player is removed before the next
    // one is tapped.
    engine.scene().Destroy(rocket.gameObject());

    Player& propeller = GrownPlayer(10);
    const float before = propeller.player_10_spinner->transform.LocalEulerZ();
    fwump(propeller);
    EXPECT_TRUE(propeller.player_10_spin);
    Frame();
    EXPECT_NE(propeller.player_10_spinner->transform.LocalEulerZ(), before);
    // At that rate the spin lasts 12 / 15 = 0.8 seconds, so a full second is enough to see it stop
    // and its speed restored for the next fwump.
    Seconds(1.0f);  // 12 degrees per step, slowing by 15 a second
    EXPECT_FALSE(propeller.player_10_spin);
    EXPECT_EQ(propeller.player_10_spinSpeeda, propeller.player_10_spinSpeed);
    engine.scene().Destroy(propeller.gameObject());

    Player& sparkly = GrownPlayer(11);
    fwump(sparkly);
    EXPECT_TRUE(sparkly.player_11_boostParticle[sparkly.boostCurrent]->IsPlaying());
    EXPECT_TRUE(sparkly.boostParticle[sparkly.boostCurrent]->IsPlaying());
}

}  // namespace
