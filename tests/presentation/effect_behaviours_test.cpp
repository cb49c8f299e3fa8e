/*
 * Runs the small visual behaviours frame by frame in an otherwise empty scene and checks them
 * after a known number of frames. Tests add a component, set its fields, and only then call
 * Frames, which sets both the engine's time scale and the menu's frame scale before each step. The
 * frame counts are chosen to land just before and just after the moment a behaviour acts, so
 * changing a count or kFrame means working out the expected values again.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "game/game_context.h"
#include "presentation/eyeball_script.h"
#include "presentation/fade_after_time.h"
#include "presentation/fade_in_out.h"
#include "presentation/flicker_texture.h"
#include "presentation/grow_to.h"
#include "presentation/if_then_destroy.h"
#include "presentation/platform_asset_swap.h"
#include "presentation/rotate_between.h"
#include "presentation/rotate_xyz.h"
#include "presentation/turn_off_after_x.h"
#include "presentation/turn_off_when_game_started.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class EffectBehavioursTest : public testing::Test {
protected:
    engine::GameObject& Sprite(const char* name) {
        engine::GameObject& object = engine.scene().CreateObject(name);
        object.AddComponent<engine::SpriteRenderer>();
        return object;
    }
    // Frames as the menus run them: the frame scale set for each.
    void Frames(int count, float timeScale = 1.0f) {
        engine.SetTimeScale(timeScale);
        for (int i = 0; i < count; ++i) {
            // The scaler is 1 for a frame at normal speed and 0 while paused, when the engine
            // still receives the full frame time.
            game().menu.scaler = kFrame * timeScale * 60.0f;
            engine.Frame(kFrame);
        }
    }
    // For objects made by Sprite: the renderer is used without a null check.
    float Alpha(const engine::GameObject& object) const { return object.GetComponent<engine::SpriteRenderer>()->color.a; }
    GameContext& game() { return Game(engine); }

    engine::Engine engine{1};
};

TEST_F(EffectBehavioursTest, FadeAfterTimeIsGoneOnceFullyTransparent) {
    for (const bool dontDestroy : {false, true}) {
        SCOPED_TRACE(dontDestroy);
        engine::GameObject& object = Sprite("Fading");
        auto& fade = object.AddComponent<FadeAfterTime>();
        fade.howLong = 2.0f;
        fade.speed = 0.5f;
        fade.dontDestroy = dontDestroy;
        const engine::ObjectHandle handle = object.Handle();
        // Two seconds of waiting take 120 frames, and the other 15 fade. Alpha falls by about 1/30
        // a frame at this speed, so half is left. The next 17 frames cover the remaining 15 steps
        // with two to spare.
        Frames(60 * 2 + 15);
        EXPECT_TRUE(handle);
        EXPECT_NEAR(Alpha(object), 0.5f, 0.05f);
        Frames(17);
        EXPECT_EQ(static_cast<bool>(handle), dontDestroy);
        // Without dontDestroy the object is gone by now and the reference must not be used; only
        // the handle can still be asked.
        if (dontDestroy) {
            EXPECT_EQ(Alpha(object), 0.0f);
        }
    }
}

TEST_F(EffectBehavioursTest, AnUnscaledFadeInOutBreathesWhilePausedAndAScaledOneFreezes) {
    engine::GameObject& unscaled = Sprite("Unscaled");
    unscaled.AddComponent<FadeInOut>().unscaled = true;
    engine::GameObject& scaled = Sprite("Scaled");
    scaled.AddComponent<FadeInOut>();
    Frames(2);
    Frames(1, 0.0f);  // paints what the last running frame left
    const float before = Alpha(scaled);
    Frames(14, 0.0f);
    EXPECT_NEAR(Alpha(unscaled), 0.733f, 0.02f);
    EXPECT_EQ(Alpha(scaled), before);
    // The fade passes the same alpha twice, once going down and once coming back up, so an equal
    // value here does not mean that it stood still.
    Frames(30, 0.0f);  // turned at the low bound, exactly on it
    EXPECT_NEAR(Alpha(unscaled), 0.733f, 0.02f);
}

TEST_F(EffectBehavioursTest, GlobalFlickersBlinkInStepOppositeTheMenusPhase) {
    engine::GameObject& first = Sprite("First");
    engine::GameObject& second = Sprite("Second");
    for (engine::GameObject* object : {&first, &second}) object->AddComponent<FlickerTexture>().globalFlicker = true;
    game().menu.globalFlickerTime = 0.05f;
    for (int frame = 0; frame < 30; ++frame) {
        // No menu runs in this test, so the loop flips the shared phase itself every fourth frame.
        // Both sprites follow that phase and must agree in each frame.
        if (frame % 4 == 0) game().menu.globalFlickerOn = !game().menu.globalFlickerOn;
        Frames(1);
        const bool shown = first.GetComponent<engine::SpriteRenderer>()->Enabled();
        EXPECT_EQ(shown, second.GetComponent<engine::SpriteRenderer>()->Enabled());
    }
}

TEST_F(EffectBehavioursTest, TurnOffAfterXTurnsOffAfterATenthWhateverItsLength) {
    engine::GameObject& object = Sprite("Flash");
    object.AddComponent<TurnOffAfterX>().howLong = 3.0f;
    // Six frames make 0.1 s, and the object goes on the seventh, although howLong asks for 3 s.
    Frames(6);
    EXPECT_TRUE(object.ActiveSelf());
    Frames(1);
    EXPECT_FALSE(object.ActiveSelf());

    engine::GameObject& later = engine.scene().CreateObject("Later");
    later.SetActive(false);
    auto& switcher = Sprite("Switcher").AddComponent<TurnOffAfterX>();
    switcher.turnOn = true;
    // Turning on does follow howLong: 0.5 s is 30 frames, so the target is still off after 29 and
    // on by 32.
    switcher.howLong = 0.5f;
    switcher.turnOnWhat = later.Handle();
    Frames(29);
    EXPECT_FALSE(later.ActiveSelf());
    Frames(3);
    EXPECT_TRUE(later.ActiveSelf());
}

TEST_F(EffectBehavioursTest, PlatformAssetSwapShowsTheVariantOfTheBuild) {
    struct Case {
        bool MenuState::*flag;
        const char* shown;
    };
    const Case cases[] = {
        {&MenuState::platform_steam, "Desktop"},      {&MenuState::platform_android, "Mobile"},
        {&MenuState::platform_ios, "Mobile"},         {&MenuState::platform_switch, "Switch"},
        {&MenuState::platform_androidTV, "Television"}, {nullptr, "Desktop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The platform flags live in the engine's game context, so a new engine keeps one case's
        // flag out of the next. A null flag stands for no platform set, which shows the desktop
        // variant.
        engine::Engine fresh{1};
        if (c.flag) Game(fresh).menu.*c.flag = true;
        auto& swap = fresh.scene().CreateObject("Swap").AddComponent<PlatformAssetSwap>();
        for (auto [field, name] : {std::pair{&PlatformAssetSwap::desktop, "Desktop"},
                                   std::pair{&PlatformAssetSwap::mobile, "Mobile"},
                                   std::pair{&PlatformAssetSwap::nintendoSwitch, "Switch"},
                                   std::pair{&PlatformAssetSwap::androidTV, "Television"}}) {
            swap.*field = fresh.scene().CreateObject(name).Handle();
        }
        // One variant starts switched off, so the television case proves that the swap also turns
        // its choice on and does not merely turn the others off.
        swap.androidTV->SetActive(false);
        fresh.Frame(kFrame);
        for (const engine::ObjectHandle* variant : {&swap.desktop, &swap.mobile, &swap.nintendoSwitch, &swap.androidTV}) {
            EXPECT_EQ((*variant)->ActiveSelf(), (*variant)->name == c.shown) << (*variant)->name;
        }
    }
}

TEST_F(EffectBehavioursTest, SwingsGrowthsSpinsAndBlinks) {
    engine::GameObject& swing = engine.scene().CreateObject("Swing");
    auto& between = swing.AddComponent<RotateBetween>();
    auto& grow = engine.scene().CreateObject("Grow").AddComponent<GrowTo>();
    grow.startAtZero = true;
    grow.speed = 0.25f;
    auto& spin = engine.scene().CreateObject("Spin").AddComponent<RotateXYZ>();
    spin.zSpeed = 1.5f;
    engine::GameObject& eye = Sprite("Eye");
    auto& blink = eye.AddComponent<EyeballScript>();
    blink.eye = eye.GetComponent<engine::SpriteRenderer>();
    engine::ShapeSpec open;
    open.kind = engine::ShapeKind::Circle;
    // The first shape is the open eye and the second the closed one. A default ShapeSpec is a
    // rectangle, which tells the two apart.
    blink.eyeSprites = {open, engine::ShapeSpec{}};
    auto& guide = engine.scene().CreateObject("Guide").AddComponent<TurnOffWhenGameStarted>();

    const auto eyeShape = [&] { return eye.GetComponent<engine::SpriteRenderer>()->shape.kind; };
    Frames(1);
    EXPECT_FALSE(guide.gameObject().ActiveSelf());
    EXPECT_EQ(grow.transform().localScale, glm::vec3(0.25f));
    // A blink closes the eye 0.25 s in and opens it 0.15 s later.
    Frames(17);
    EXPECT_EQ(eyeShape(), engine::ShapeKind::Rectangle);
    Frames(11);  // 28 steps of 2 degrees pass 55; the 29th frame turns without a step
    EXPECT_EQ(eyeShape(), engine::ShapeKind::Circle);
    // The swing is not clamped to its limit: 28 steps of 2 reach 56, and that value stays through
    // the turning frame. Two more frames bring it back to 52.
    EXPECT_FLOAT_EQ(between.currentRotation, 56.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(between.currentRotation, 52.0f);
    EXPECT_NEAR(swing.transform.LocalEulerZ(), 52.0f, 1e-3f);
    // Steps of 0.25 reach full size after four frames; growth then switches itself off and the
    // scale stays at exactly 1.
    EXPECT_FALSE(grow.grow);
    EXPECT_EQ(grow.transform().localScale, glm::vec3(1.0f));
    // 1 + 17 + 11 + 2 = 31 frames have run, each adding 1.5 degrees, which makes 46.5.
    EXPECT_NEAR(spin.transform().LocalEulerZ(), 31 * 1.5f, 1e-2f);
}

TEST_F(EffectBehavioursTest, IfThenDestroyGoesWhenItsConditionHolds) {
    // Each case pairs a component flag with the value it watches. The pointers lead into the
    // fixture's own game context, so a write through them is what the component sees on its next
    // frame.
    struct Case {
        bool IfThenDestroy::*flag;
        bool* condition;
    };
    const Case cases[] = {
        {&IfThenDestroy::ifGameOn, &game().round.gameOn},
        {&IfThenDestroy::ifPlayerStarted, &game().round.playerStarted},
        {&IfThenDestroy::ifTrailerDestroy, &game().trailer.trailer_Destroy},
    };
    for (const Case& c : cases) {
        engine::GameObject& object = engine.scene().CreateObject("Vanishing");
        object.AddComponent<IfThenDestroy>().*c.flag = true;
        const engine::ObjectHandle handle = object.Handle();
        // These frames run with the condition still false and show that the flag alone destroys
        // nothing.
        Frames(2);
        EXPECT_TRUE(handle);
        *c.condition = true;
        Frames(1);
        EXPECT_FALSE(handle);
        *c.condition = false;
    }
}

}  // namespace
