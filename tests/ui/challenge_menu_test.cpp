/*
 * Covers the challenge menu and the preview drawn for a challenge. The menu tests wire a
 * ChallengeMenu to bare scene objects, change the challenge directly or through Press, and read
 * the result from the save, the labels and the objects shown. The preview tests build a tiny level
 * set by hand, check the range the view climbs through, and inspect the clipped vertices.
 */
#include <gtest/gtest.h>

#include "game/reset_records.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/menus/challenge_preview.h"
#include "game/game_context.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/clip_canvas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "platform/headless/headless_device_services.h"
#include "save/save_manager.h"
#include "ui/arrow_highlight.h"
#include "ui/challenge_menu.h"
#include "ui/menus_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The two colours differ so that the colour of frameTop tells which of the two frame looks is in
// use.
const engine::Color kRestColor{0.2f, 0.2f, 0.2f, 1.0f};
const engine::Color kChangingColor{0.9f, 0.9f, 0.9f, 1.0f};


// Builds a menu with its labels, previews, frame and static overlay, then runs one frame before
// the test body starts. Tests drive it through the menu's methods and let time pass with Seconds.
class ChallengeMenuTest : public ::testing::Test {
protected:
    ChallengeMenuTest() {
        engine.SetDeviceServices(&device);
        engine::Scene& scene = engine.scene();
        menu = &scene.CreateObject("Menus").AddComponent<ChallengeMenu>();
        menu->currentChallengeText = &scene.CreateObject("Number").AddComponent<engine::TextLabel>();
        // Starts with a text that a refresh must replace, so an untouched label cannot pass for an
        // empty one.
        menu->currentChallengeTime = &scene.CreateObject("Time").AddComponent<engine::TextLabel>("old");
        menu->currentChallengeTimeIncomplete = scene.CreateObject("Incomplete").Handle();
        // One preview more than there are challenges, so that challenge n sits at index n and
        // index 0 belongs to none.
        for (int challenge = 0; challenge <= kChallengeCount; ++challenge) {
            menu->challengeVideos.push_back(scene.CreateObject("Preview").Handle());
        }
        menu->frameTop = &scene.CreateObject("FrameTop").AddComponent<engine::SpriteRenderer>();
        menu->frameTops[0].color = kRestColor;
        menu->frameTops[1].color = kChangingColor;
        menu->challengeStatic = scene.CreateObject("Static").Handle();
        menu->challengeStatic->SetActive(false);
        engine.Frame(kFrame);
    }

    void Seconds(float seconds) {
        // Runs whole frames until the sum reaches the time asked for, so the real span can be up
        // to about a frame longer.
        for (float run = 0; run < seconds; run += kFrame) engine.Frame(kFrame);
    }

    // Returns the index of each active preview in ascending order; comparing the whole list
    // catches a preview left on as well as one missing.
    std::vector<int> ShownPreviews() const {
        std::vector<int> shown;
        for (std::size_t i = 0; i < menu->challengeVideos.size(); ++i) {
            if (menu->challengeVideos[i]->ActiveSelf()) shown.push_back(static_cast<int>(i));
        }
        return shown;
    }

    // Needs the lock, the static and the frame colour together. It is not the opposite of AtRest:
    // a half-finished change satisfies neither.
    bool Changing() {
        return game().menu.disableTouch && menu->challengeStatic->ActiveSelf() &&
               menu->frameTop->color == kChangingColor;
    }
    bool AtRest() {
        return !game().menu.disableTouch && !menu->challengeStatic->ActiveSelf() &&
               menu->frameTop->color == kRestColor;
    }

    // Declared before the engine so that it is destroyed after it; the engine is given its address
    // in the constructor.
    engine::HeadlessDeviceServices device;
    GameContext& game() { return Game(engine); }
    engine::Engine engine;
    ChallengeMenu* menu = nullptr;
};

TEST_F(ChallengeMenuTest, LeftAndRightWrapOverTheTwelveChallenges) {
    struct Case {
        int start;
        bool right;
        int expected;
    };
    for (const Case& c : {Case{1, false, 12}, Case{12, true, 1}, Case{5, false, 4}, Case{5, true, 6}}) {
        SCOPED_TRACE(testing::Message() << "from " << c.start << (c.right ? " right" : " left"));
        ResetRecords(game());
        game().save.currentChallenge = c.start;
        // Starts away from 1, so the check at the end of the loop proves that a change moves the
        // selection back to the first entry.
        game().menu.challengeMenu_Selected = 2;
        if (c.right) {
            // Called directly rather than through Press. No frame runs between the cases, so the
            // lock from one change has no time to run out before the next.
            menu->ChallengeRight();
        } else {
            menu->ChallengeLeft();
        }
        EXPECT_EQ(game().save.currentChallenge, c.expected);
        EXPECT_EQ(ShownPreviews(), std::vector<int>{c.expected});
        EXPECT_EQ(menu->currentChallengeText->text, std::to_string(c.expected));
        // The request for the arrow's highlight can be read here because no frame has run and no
        // ArrowHighlight is in the scene to take it.
        EXPECT_EQ(c.right ? game().arrows.challenge_Right : game().arrows.challenge_Left, true);
        EXPECT_EQ(game().menu.challengeMenu_Selected, 1.0f);
    }
}

TEST_F(ChallengeMenuTest, BestTimeShowsWithTwoDecimalsOrTheIncompleteLabel) {
    // No time has been saved for challenge 3 yet, which must give an empty time and the incomplete
    // label instead of a zero.
    game().save.currentChallenge = 3;
    menu->RefreshChallengeMenu();
    EXPECT_EQ(menu->currentChallengeTime->text, "");
    EXPECT_TRUE(menu->currentChallengeTimeIncomplete->ActiveSelf());

    game().save.challenge_03_bestTime = 9.5f;
    menu->RefreshChallengeMenu();
    EXPECT_EQ(menu->currentChallengeTime->text, "9.50");
    EXPECT_FALSE(menu->currentChallengeTimeIncomplete->ActiveSelf());

    // 61.006 rounds up to 61.01, where cutting it off would give 61.00, and the minute is not
    // split out. Number 13 is past the last challenge and gives an empty text.
    game().save.challenge_12_bestTime = 61.006f;
    EXPECT_EQ(ChallengeMenu::BestTimeText(game().save, 12), "61.01");
    EXPECT_EQ(ChallengeMenu::BestTimeText(game().save, 13), "");
}

TEST_F(ChallengeMenuTest, AChangeLocksInputUnderStaticForFourTenthsOfASecond) {
    game().save.currentChallenge = 1;
    // Press returns true when the name is one of this menu's buttons, even if the lock makes it
    // ignore the press, as the repeated presses below show.
    ASSERT_TRUE(menu->Press("Button_Challenge_Right"));
    EXPECT_TRUE(Changing());

    // A second change in quick succession is ignored.
    EXPECT_TRUE(menu->Press("Button_Challenge_Right"));
    Seconds(0.3f);
    EXPECT_TRUE(menu->Press("Button_Challenge_Left"));
    EXPECT_EQ(game().save.currentChallenge, 2);
    EXPECT_TRUE(Changing());

    // About 0.45 s have now passed since the change, just beyond the 0.4 s lock, so the next press
    // counts and moves from 2 to 3.
    Seconds(0.15f);
    EXPECT_TRUE(AtRest());
    menu->Press("Button_Challenge_Right");
    EXPECT_EQ(game().save.currentChallenge, 3);
    EXPECT_FALSE(menu->Press("Button_PlayerSelect_Right"));
}

// Two pieces over the start: the start's wall reaches far past the view, the first challenge
// piece has a part sliding across.
SolidEntry Box(glm::vec2 position, glm::vec2 size) {
    SolidEntry box;
    box.position = position;
    box.size = size;
    return box;
}

LevelData TinyLevels() {
    LevelData data;
    data.content.startingPiece = "start";
    // The opening takes the start and the first two names, so the third entry lies beyond what the
    // preview covers.
    data.content.challenges[0] = {"slider", "plain", "plain"};
    PieceDefinition start;
    start.name = "start";
    start.walls.push_back(Box({-4.0f, 0.0f}, {1.0f, 40.0f}));
    PieceDefinition slider;
    slider.name = "slider";
    MovingEntry moving;
    moving.part = Box({0.0f, -2.0f}, {1.0f, 0.5f});
    moving.moveOnX = true;
    moving.minX = -2.0f;
    moving.maxX = 2.0f;
    moving.speed = 0.05f;
    slider.moving.push_back(moving);
    slider.hazards.push_back({});
    PieceDefinition plain;
    plain.name = "plain";
    data.pieces = {start, slider, plain};
    return data;
}

// Draws one moment of the preview on a canvas centred on the origin and returns what is left after
// clipping, so a vertex may lie at most half the size from zero on either axis.
std::vector<engine::Vertex> Drawn(const ChallengePreview& preview, glm::vec2 size, float seconds) {
    engine::DrawList list;
    engine::ClipCanvas canvas(list, {}, {}, size, 0);
    preview.Draw(canvas, seconds);
    return list.Vertices();
}

TEST(ChallengePreviewTest, NamesAChallengeOrPieceItCannotShow) {
    LevelData data = TinyLevels();
    EXPECT_THROW(ChallengePreview(data, 0), std::invalid_argument);
    EXPECT_THROW(ChallengePreview(data, 13), std::invalid_argument);
    // The list counts from zero, so index 1 is challenge 2, the number the message has to name.
    data.content.challenges[1] = {"missing"};
    try {
        ChallengePreview(data, 2);
        FAIL() << "a missing piece was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("\"missing\""), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("challenge 2"), std::string::npos) << error.what();
    }
}

TEST(ChallengePreviewTest, ClimbsThroughTheOpeningWithItsPartsMovingAndNeverSpillsOverTheCanvas) {
    const ChallengePreview preview(TinyLevels(), 1);
    // The start and two challenge pieces.
    EXPECT_EQ(preview.Bottom(), -4.0f);
    EXPECT_EQ(preview.Top(), 20.0f);
    // Three pieces of 8 units span -4 to 20. A view of 12 starts at -4 and ends with its bottom at
    // 20 - 12 = 8. A view of 40 is taller than the 24 units, so it is centred on 8 and its bottom
    // is 8 - 20 = -12.
    const float viewHeight = 12.0f;
    EXPECT_EQ(preview.ViewBottom(viewHeight, 0.0f), -4.0f);
    EXPECT_EQ(preview.ViewBottom(viewHeight, ChallengePreview::kLength), 8.0f);
    EXPECT_EQ(preview.ViewBottom(40.0f, 0.0f), -12.0f) << "a tall canvas centres the whole opening";

    const glm::vec2 size{3.0f, 4.0f};
    for (float seconds : {0.0f, 2.0f, 3.0f, 5.9f}) {
        for (const engine::Vertex& vertex : Drawn(preview, size, seconds)) {
            EXPECT_LE(std::abs(vertex.position.x), size.x / 2.0f + 1e-4f) << "at " << seconds << " s";
            EXPECT_LE(std::abs(vertex.position.y), size.y / 2.0f + 1e-4f) << "at " << seconds << " s";
        }
    }
    // The view rests at first; only the parts move.
    const auto early = Drawn(preview, size, 0.2f);
    const auto later = Drawn(preview, size, 0.6f);
    // This form of std::equal also compares the lengths, so a part clipped into a different number
    // of vertices counts as a change too.
    EXPECT_FALSE(std::equal(early.begin(), early.end(), later.begin(), later.end(),
                            [](const engine::Vertex& a, const engine::Vertex& b) { return a.position == b.position; }));
}

}  // namespace
