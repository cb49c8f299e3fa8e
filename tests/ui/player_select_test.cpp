/*
 * Checks the character picker on a bare engine, with one object per character and a template that
 * records each effect spawned. A press moves the saved character number to the next unlocked one
 * in its direction, wrapping past the ends, then updates the shown object, the arrow and the
 * effect. Character 0 is reachable in these tests without being unlocked.
 */
#include <gtest/gtest.h>

#include "game/reset_records.h"

#include <initializer_list>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/engine.h"
#include "game/game_context.h"
#include "engine/core/game_object.h"
#include "save/save_manager.h"
#include "ui/arrow_highlight.h"
#include "ui/menus_manager.h"
#include "ui/player_select_menu.h"

namespace {


class PlayerSelectTest : public ::testing::Test {
protected:
    PlayerSelectTest() {
        engine::Scene& scene = engine.scene();
        // Runs once per spawned effect, so the size of effects counts them. The name must match
        // the one given to playerSelectChange below.
        scene.RegisterTemplate("ChangeEffect", [this](engine::Scene& s) -> engine::GameObject& {
            engine::GameObject& effect = s.CreateObject("ChangeEffect");
            effects.push_back(effect.Handle());
            return effect;
        });
        menu = &scene.CreateObject("PlayerSelect").AddComponent<PlayerSelectMenu>();
        menu->playerSelectChange = "ChangeEffect";
        // The bound is inclusive because kLastCharacter is a character too. Position in the vector
        // equals character number, which ShownCharacters relies on.
        for (int character = 0; character <= PlayerSelectMenu::kLastCharacter; ++character) {
            menu->playerSelectPlayers.push_back(scene.CreateObject("Player").Handle());
        }
    }

    void Unlock(std::initializer_list<int> characters) {
        // The pointer is dereferenced unchecked, so pass only characters that have an unlock
        // entry; the tests use 1 to 12.
        for (int character : characters) *game().save.CharacterUnlock(character) = 1;
    }

    std::vector<int> ShownCharacters() const {
        std::vector<int> shown;
        for (std::size_t i = 0; i < menu->playerSelectPlayers.size(); ++i) {
            if (menu->playerSelectPlayers[i]->ActiveSelf()) shown.push_back(static_cast<int>(i));
        }
        return shown;
    }

    GameContext& game() { return Game(engine); }

    // Declared before effects, so the handles are destroyed before the engine.
    engine::Engine engine;
    PlayerSelectMenu* menu = nullptr;
    std::vector<engine::ObjectHandle> effects;
};

struct SteppingCase {
    const char* name;
    std::vector<int> unlocked;
    int start;
    // 'L' or 'R' per press, and the character after each.
    std::string presses;
    // Read with the same index as presses, so it needs an entry for every press.
    std::vector<int> expected;
};

// With 3 and 4 unlocked, right from 4 passes 5 to 12 and wraps to 0. Stored numbers 40 and -3
// match no character, and a press from them ends where one from 0 would.
TEST_F(PlayerSelectTest, SteppingSkipsLockedCharactersInTheDirectionOfTravel) {
    const SteppingCase cases[] = {
        {"only 5 unlocked, right", {5}, 0, "RR", {5, 0}},
        {"only 5 unlocked, left", {5}, 0, "LL", {5, 0}},
        {"none unlocked", {}, 0, "LRRL", {0, 0, 0, 0}},
        {"all unlocked wrap", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 12, "RL", {0, 12}},
        {"run of locked above, right", {3, 4}, 4, "R", {0}},
        {"run of locked below, left", {3, 4}, 3, "L", {0}},
        {"two unlocked in a row", {3, 4}, 0, "RRL", {3, 4, 3}},
        {"last one only", {12}, 0, "RRL", {12, 0, 12}},
        {"stored number of no character", {5}, 40, "R", {5}},
        {"stored negative number", {5}, -3, "L", {5}},
    };
    for (const SteppingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before Unlock: the 5 unlocked by the first rows would otherwise break "none
        // unlocked".
        ResetRecords(game());
        for (int character : c.unlocked) Unlock({character});
        game().save.currentPlayer = c.start;
        for (std::size_t i = 0; i < c.presses.size(); ++i) {
            if (c.presses[i] == 'L') {
                menu->PlayerSelectLeft();
            } else {
                menu->PlayerSelectRight();
            }
            EXPECT_EQ(game().save.currentPlayer, c.expected[i]) << "after press " << i + 1;
        }
    }
}

TEST_F(PlayerSelectTest, AStepShowsOnlyTheChosenCharacterAndPopsTheEffect) {
    Unlock({2});
    // Starts away from 1 so that the later check proves the press changed it.
    game().menu.playerSelectMenu_Selected = 2;
    menu->PlayerSelectRight();
    EXPECT_EQ(ShownCharacters(), std::vector<int>{2});
    EXPECT_TRUE(game().arrows.playerSelect_Right);
    EXPECT_FALSE(game().arrows.playerSelect_Left);
    EXPECT_EQ(game().menu.playerSelectMenu_Selected, 1.0f);
    // ASSERT stops the test here, since effects[0] below would be out of range on an empty vector.
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->transform.Position(), glm::vec3(0.0f, 1.11f, 0.0f));

    menu->PlayerSelectLeft();
    EXPECT_EQ(ShownCharacters(), std::vector<int>{0});
    EXPECT_TRUE(game().arrows.playerSelect_Left);
    EXPECT_EQ(effects.size(), 2u);
}

TEST_F(PlayerSelectTest, ButtonsStepUnlessInputIsLocked) {
    Unlock({1, 2});
    EXPECT_TRUE(menu->Press("Button_PlayerSelect_Right"));
    EXPECT_EQ(game().save.currentPlayer, 1);
    EXPECT_TRUE(menu->Press("Button_PlayerSelect_Left"));
    EXPECT_EQ(game().save.currentPlayer, 0);

    game().menu.disableTouch = true;
    // Under the lock the name is still recognised, but the character stays 0 and the effect count
    // stays at the two from the earlier presses.
    EXPECT_TRUE(menu->Press("Button_PlayerSelect_Right"));
    EXPECT_EQ(game().save.currentPlayer, 0);
    EXPECT_EQ(effects.size(), 2u);

    EXPECT_FALSE(menu->Press("Button_Challenge_Right"));
}

}  // namespace
