/*
 * Exercises the short-lived feedback of the menus: button highlights, arrow highlights and the
 * unlock notice. Each test sets a request flag in the shared game context, runs frames, and checks
 * which objects are shown and whether the flag was taken back. Timed effects are sampled at
 * moments measured from the request, so the order in which time is advanced matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/controls_manager.h"
#include "game/game_context.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "ui/arrow_highlight.h"
#include "ui/button_highlight.h"
#include "ui/if_touch_screen_dont_highlight.h"
#include "ui/menus_manager.h"
#include "ui/new_unlock.h"
#include "ui/transition_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;


// Gives each test its own engine and a game context reached through it. Components are added by
// the tests, and nothing reacts to a request until a frame runs.
struct HighlightsTest : ::testing::Test {
    engine::SpriteRenderer& AddSprite(const std::string& name) {
        return engine.scene().CreateObject(name).AddComponent<engine::SpriteRenderer>();
    }
    // Runs frames until `seconds` of game time have passed since the test began.
    void RunUntil(double seconds) {
        while (engine.time().time + 1e-6 < seconds) engine.Frame(kFrame);
    }

    GameContext& game() { return Game(engine); }

    engine::Engine engine;
};

// The sprite follows the transition's flag in both directions; unlike the special flash below, the
// test has to clear the flag itself.
TEST_F(HighlightsTest, ButtonHighlightFlashesWithTheCover) {
    engine::SpriteRenderer& sprite = AddSprite("Highlight");
    sprite.gameObject().AddComponent<ButtonHighlight>();
    game().transition.buttonHighlight = true;
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    EXPECT_TRUE(sprite.Enabled());
    game().transition.buttonHighlight = false;
    engine.Frame(kFrame);
    EXPECT_FALSE(sprite.Enabled());
}

TEST_F(HighlightsTest, ASpecialFlashLastsHalfASecondAndOnlyTheFirstHighlightTakesIt) {
    engine::SpriteRenderer& share = AddSprite("ShareHighlight");
    // Both highlights are set up alike, so the order of their updates decides which one takes the
    // request.
    share.gameObject().AddComponent<ButtonHighlight>().specialClickable = true;
    engine::SpriteRenderer& other = AddSprite("OtherHighlight");
    other.gameObject().AddComponent<ButtonHighlight>().specialClickable = true;
    engine.Frame(kFrame);
    EXPECT_FALSE(share.Enabled()) << "drawn only while flashing";

    game().menu.specialHighlight = true;
    // Taken before the frame that sees the request. The samples at 0.45 s and 0.55 s stand three
    // frames either side of the half second, so a frame of delay does not upset them.
    const double pressed = engine.time().time;
    engine.Frame(kFrame);
    // The first highlight clears the request as it takes it, which is why the second one finds
    // nothing to flash for.
    EXPECT_FALSE(game().menu.specialHighlight);
    EXPECT_TRUE(share.Enabled());
    EXPECT_FALSE(other.Enabled());
    RunUntil(pressed + 0.45);
    EXPECT_TRUE(share.Enabled());
    RunUntil(pressed + 0.55);
    EXPECT_FALSE(share.Enabled());
}

TEST_F(HighlightsTest, TouchPlatformsDrawHighlightsOnlyWhileAControllerIsUsed) {
    engine::SpriteRenderer& sprite = AddSprite("Highlight");
    sprite.gameObject().AddComponent<IfTouchScreenDontHighlight>();
    // Names the platform flag by pointer to member, so one loop can set a different flag for each
    // row.
    struct Row {
        bool MenuState::*platform;
        bool controller;
        bool drawn;
    };
    const Row rows[] = {
        {&MenuState::platform_android, false, false}, {&MenuState::platform_android, true, true},
        {&MenuState::platform_ios, false, false},     {&MenuState::platform_switch, false, false},
        {&MenuState::platform_switch, true, true},    {&MenuState::platform_steam, false, true},
        {&MenuState::platform_androidTV, false, true},
    };
    for (const Row& row : rows) {
        // Clears the flag left by the previous row; otherwise several platforms would be set at
        // once.
        game().menu = {};
        game().menu.*row.platform = true;
        game().controls.usingController = row.controller;
        engine.Frame(kFrame);
        EXPECT_EQ(sprite.Enabled(), row.drawn) << "row " << &row - rows;
    }
}

TEST_F(HighlightsTest, EachArrowRequestLightsItsArrowAndPopsOneEffectThere) {
    // The template records a handle for each effect created, so the test can count the effects and
    // see where they appeared.
    std::vector<engine::ObjectHandle> pops;
    engine.scene().RegisterTemplate("ArrowPop", [&](engine::Scene& scene) -> engine::GameObject& {
        engine::GameObject& pop = scene.CreateObject("Pop");
        pops.push_back(pop.Handle());
        return pop;
    });
    ArrowHighlight& arrows = engine.scene().CreateObject("Arrows").AddComponent<ArrowHighlight>();
    arrows.arrowPressParticle = "ArrowPop";
    float x = 0;
    for (const ArrowHighlight::Arrow& arrow : ArrowHighlight::Arrows()) {
        engine::GameObject& object = engine.scene().CreateObject(std::string(arrow.requestName));
        // Each arrow gets its own x (1, 2, 3 and so on), so a matching position below proves that
        // the effect appeared at the right arrow.
        object.transform.localPosition = {x += 1.0f, 2.0f, 0.0f};
        // Starts hidden, so being active later can be put down to the request.
        object.SetActive(false);
        arrows.*arrow.arrow = object.Handle();
    }
    engine.Frame(kFrame);

    for (const ArrowHighlight::Arrow& arrow : ArrowHighlight::Arrows()) {
        const std::size_t before = pops.size();
        game().arrows.*arrow.request = true;
        // The second frame would expose a request that was not cleared, since it would create
        // another effect and break the count below.
        engine.Frame(kFrame);
        engine.Frame(kFrame);
        const engine::GameObject* shown = (arrows.*arrow.arrow).Get();
        EXPECT_TRUE(shown->ActiveSelf()) << arrow.requestName;
        EXPECT_FALSE(game().arrows.*arrow.request);
        ASSERT_EQ(pops.size(), before + 1) << arrow.requestName;
        EXPECT_EQ(pops.back()->transform.Position(), shown->transform.Position());
    }
}

// A notice with every line, a faded sprite and a faded label.
struct NoticeTest : HighlightsTest {
    // The member initialisers below have already created the notice, the sprites and the labels
    // when this body runs; it only connects them and sets their colours. The lines and pictures
    // start hidden, so whatever a test finds shown was switched on by the notice.
    NoticeTest() {
        auto line = [&](const char* name) {
            engine::GameObject& object = engine.scene().CreateObject(name);
            object.SetActive(false);
            return object.Handle();
        };
        notice.background = line("Background");
        notice.unlock01 = line("New1");
        notice.unlock02 = line("New2");
        notice.unlock03 = line("New3");
        notice.unlock01_kcode = line("All1");
        notice.unlock02_kcode = line("All2");
        notice.unlock03_kcode = line("All3");
        notice.unlock01_relock = line("Locked1");
        notice.unlock02_relock = line("Locked2");
        notice.unlock03_relock = line("Locked3");
        // Alpha 0 here, while the sprite in toFade must reach full alpha when the notice opens:
        // the red, green and blue are taken from this colour, and the alpha comes from the fade.
        notice.color = {0.2f, 0.4f, 0.6f, 0.0f};
        notice.toFade.push_back(panel.gameObject().Handle());
        label.color = {1.0f, 0.5f, 0.0f, 1.0f};
        notice.fontsToFade.emplace_back(&label);
        picture.color = {0.1f, 0.9f, 0.3f, 1.0f};
        notice.spritesToFade.emplace_back(&picture);
        // The position in the list is the character's number, so the order of the names matters.
        for (const char* name : {"Character0", "Character1", "Character2", "Character3"}) {
            notice.characterPictures.push_back(line(name));
        }
        notice.characterNumber = &number;
        engine.Frame(kFrame);
    }
    bool Shown(const engine::ObjectHandle& handle) const { return handle->ActiveSelf(); }

    // Initialised in the order written, using the engine of the base class, which is built before
    // them.
    NewUnlock& notice = engine.scene().CreateObject("Notice").AddComponent<NewUnlock>();
    engine::SpriteRenderer& panel = AddSprite("Panel");
    engine::TextLabel& label = engine.scene().CreateObject("Words").AddComponent<engine::TextLabel>("NEW");
    engine::SpriteRenderer& picture = AddSprite("Picture");
    engine::TextLabel& number = engine.scene().CreateObject("Number").AddComponent<engine::TextLabel>("");
};

TEST_F(NoticeTest, LinesAppearLingerAndFadeWithInputLockedThroughout) {
    struct Row {
        double at;  // seconds after the request
        bool line1, line2, line3;
        float alpha;
        bool locked;
    };
    // Sampled between frames: each line is due at a multiple of 0.25 s, the fade from 2.5 s to 3.5 s.
    const Row rows[] = {
        {0.02, false, false, false, 1.0f, true}, {0.30, true, false, false, 1.0f, true},
        {0.55, true, true, false, 1.0f, true},   {0.80, true, true, true, 1.0f, true},
        {2.45, true, true, true, 1.0f, true},    {3.00, true, true, true, 0.5f, true},
        {3.45, true, true, true, 0.05f, true},   {3.60, false, false, false, 1.0f, false},
    };
    game().notice.playerUnlockParticle = true;
    const double requested = engine.time().time;
    // The times are all measured from the request and must rise from row to row, because RunUntil
    // cannot go back.
    for (const Row& row : rows) {
        RunUntil(requested + row.at);
        SCOPED_TRACE(testing::Message() << "at " << row.at << " s");
        EXPECT_EQ(Shown(notice.unlock01), row.line1);
        EXPECT_EQ(Shown(notice.unlock02), row.line2);
        EXPECT_EQ(Shown(notice.unlock03), row.line3);
        // The background and the input lock start and end together, so one column serves for both.
        EXPECT_EQ(Shown(notice.background), row.locked);
        // The fade loses 1.0 of alpha in one second, about 0.017 a frame, so the tolerance allows
        // for a sample that is a frame late. At 3.00 s half the fade is over and 0.5 is left. The
        // last row expects 1.0 because the alpha is restored once the notice is down, ready for
        // the next one.
        EXPECT_NEAR(panel.color.a, row.alpha, 0.03f);
        EXPECT_NEAR(label.color.a, row.alpha, 0.03f);
        EXPECT_NEAR(picture.color.a, row.alpha, 0.03f);
        EXPECT_EQ(game().menu.disableTouch, row.locked);
    }
    EXPECT_EQ(panel.color.r, 0.2f);
    EXPECT_EQ(label.color.r, 1.0f) << "labels keep their own colour";
    EXPECT_EQ(picture.color.g, 0.9f) << "so does the character's picture";
    EXPECT_FALSE(game().notice.playerUnlockParticle);
}

// Winning challenge 2 unlocks character 2: the notice shows that character alone, with its number.
TEST_F(NoticeTest, TheNewCharacterNoticeShowsAndNumbersTheCharacterWon) {
    // The notice takes the character from the current challenge, so this must be set before the
    // request is seen.
    game().save.currentChallenge = 2;
    game().notice.playerUnlockParticle = true;
    RunUntil(engine.time().time + 0.3);
    for (int character = 0; character < 4; ++character) {
        EXPECT_EQ(Shown(notice.characterPictures[character]), character == 2) << "character " << character;
    }
    EXPECT_EQ(number.text, "2");
}

TEST_F(NoticeTest, EachKindOfNoticeSpellsItsOwnLines) {
    // Pairs a request flag with the three lines it must light, both as pointers to members, so the
    // same steps run for each kind of notice.
    struct Row {
        bool NoticeRequests::*request;
        engine::ObjectHandle NewUnlock::*lines[3];
    };
    const Row rows[] = {
        {&NoticeRequests::playerUnlockParticle, {&NewUnlock::unlock01, &NewUnlock::unlock02, &NewUnlock::unlock03}},
        {&NoticeRequests::playerUnlockParticle_kcode,
         {&NewUnlock::unlock01_kcode, &NewUnlock::unlock02_kcode, &NewUnlock::unlock03_kcode}},
        {&NoticeRequests::playerUnlockParticle_relock,
         {&NewUnlock::unlock01_relock, &NewUnlock::unlock02_relock, &NewUnlock::unlock03_relock}},
    };
    int lit = 0;
    // Counts the lines lit across all three kinds, so a line belonging to another notice raises
    // the total above 3.
    auto countShown = [&] {
        lit = 0;
        for (const Row& row : rows) {
            for (auto line : row.lines) lit += Shown(notice.*line);
        }
    };
    for (const Row& row : rows) {
        game().notice.*row.request = true;
        // One second after the request, the third line (due at 0.75 s) is up and the fade (from
        // 2.5 s) has not begun.
        RunUntil(engine.time().time + 1.0);
        for (auto line : row.lines) EXPECT_TRUE(Shown(notice.*line));
        countShown();
        EXPECT_EQ(lit, 3) << "no other notice's lines";
        // Now four seconds after the request, past the end of the fade at 3.5 s, so the next kind
        // starts with nothing shown and input unlocked.
        RunUntil(engine.time().time + 3.0);
        countShown();
        EXPECT_EQ(lit, 0);
        EXPECT_FALSE(game().menu.disableTouch);
    }
}

}  // namespace
