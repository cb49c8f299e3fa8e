/*
 * Checks that TranslateThis writes the right words into the labels of a menu. Each key has a flag
 * and a list of labels; a test sets the flag, adds labels, picks a language in the save and runs
 * one frame, after which text and script must match the table. The last test needs no engine and
 * compares the component's keys with those of the table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/game_context.h"
#include "engine/core/game_object.h"
#include "engine/render/text_label.h"
#include "save/save_manager.h"
#include "ui/localized_text_table.h"
#include "ui/menus_manager.h"
#include "ui/translate_this.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
using Language = LocalizedTextTable::Language;

struct TranslateThisTest : ::testing::Test {
    TranslateThisTest() {}

    // The default text is no translation, so a label that shows the right word must have been
    // written by the menu. The list keeps a pointer to the label, which stays in the scene.
    engine::TextLabel& AddLabel(TranslateThis::Labels& labels, const std::string& shown = "?") {
        auto& label = engine.scene().CreateObject("Label").AddComponent<engine::TextLabel>(shown);
        labels.emplace_back(&label);
        return label;
    }
    // The language is only read while a frame runs, so setting it without the frame would leave
    // the labels as they were.
    void ShowIn(int language) {
        game().save.language = language;
        engine.Frame(kFrame);
    }

    GameContext& game() { return Game(engine); }

    engine::Engine engine;
    // Created in the engine's scene, so it must stay declared after the engine.
    TranslateThis& menu = engine.scene().CreateObject("Menu").AddComponent<TranslateThis>();
};

TEST_F(TranslateThisTest, EveryLabelOfAKeyFollowsALanguageChangeInTheNextFrame) {
    menu.BUTTON_START = true;
    engine::TextLabel& first = AddLabel(menu.TRANSLATE_START);
    engine::TextLabel& second = AddLabel(menu.TRANSLATE_START);

    ShowIn(Language::kEnglish);
    EXPECT_EQ(first.text, "PLAY");
    game().save.language = Language::kGerman;
    EXPECT_EQ(first.text, "PLAY") << "not before the next frame";
    engine.Frame(kFrame);
    EXPECT_EQ(first.text, "START");
    EXPECT_EQ(second.text, "START");
    ShowIn(Language::kKorean);
    EXPECT_EQ(second.text, "시작");
    EXPECT_EQ(second.script, engine::Script::Korean) << "the Korean font list";
    ShowIn(Language::kEnglish);
    EXPECT_EQ(first.text, "PLAY");
    // The script has to change back as well, or Latin text would keep the Korean fonts.
    EXPECT_EQ(first.script, engine::Script::Latin);
}

// Four keys are active at once with one label each, so a key wired to another key's list or row
// shows up as a wrong word.
TEST_F(TranslateThisTest, EachKeyIsSetFromItsOwnRow) {
    menu.BUTTON_QUIT = menu.BUTTON_ENDROUND = menu.BUTTON_RESUME = menu.BUTTON_RESTART = true;
    engine::TextLabel& quit = AddLabel(menu.TRANSLATE_QUIT);
    engine::TextLabel& endRound = AddLabel(menu.TRANSLATE_ENDROUND);
    engine::TextLabel& resume = AddLabel(menu.TRANSLATE_RESUME);
    engine::TextLabel& restart = AddLabel(menu.TRANSLATE_RESTART);

    ShowIn(Language::kRussian);
    EXPECT_EQ(quit.text, "ВЫХОД");
    EXPECT_EQ(endRound.text, "ЗАВЕРШИТЬ РАУНД");
    ShowIn(Language::kJapanese);
    EXPECT_EQ(resume.text, "再開する");
    EXPECT_EQ(restart.text, "リトライ");
    EXPECT_EQ(endRound.text, "エンドラウンド");

    // The same characters in both Chinese scripts: only the glyph forms change.
    ShowIn(Language::kChineseSimplified);
    EXPECT_EQ(quit.text, "退出");
    ShowIn(Language::kChineseTraditional);
    EXPECT_EQ(quit.text, "退出");
    // The text is equal in both languages, so only the script can prove that the switch took
    // place.
    EXPECT_EQ(quit.script, engine::Script::TraditionalChinese);
}

TEST_F(TranslateThisTest, LeaderboardToggleNamesTheListShown) {
    menu.BUTTON_LEADERTOGGLE = true;
    engine::TextLabel& toggle = AddLabel(menu.TRANSLATE_LEADERTOGGLE);
    ShowIn(Language::kEnglish);
    EXPECT_EQ(toggle.text, "GLOBAL");
    // The label changes with the list while the language stays the same, so the menu cannot get by
    // with rewriting labels on a language change alone.
    game().menu.leaderToggle = 1;
    engine.Frame(kFrame);
    EXPECT_EQ(toggle.text, "FRIENDS");
    game().menu.leaderToggle = 2;  // no such list: the label keeps what it shows
    engine.Frame(kFrame);
    EXPECT_EQ(toggle.text, "FRIENDS");
}

TEST_F(TranslateThisTest, LeavesLabelsAloneWithoutItsFlagOrForAnUnknownLanguage) {
    // Has a label in its list but its flag is never set, so the text from the scene must survive.
    engine::TextLabel& unflagged = AddLabel(menu.TRANSLATE_BACK, "scene text");
    menu.BUTTON_SOUND = true;
    engine::TextLabel& sound = AddLabel(menu.TRANSLATE_SOUND, "SOUND");
    ShowIn(Language::kGerman);
    EXPECT_EQ(unflagged.text, "scene text");
    EXPECT_EQ(sound.text, "TONEFFEKTE");
    // The count is no language itself and has no column of words; the German text must stay
    // instead of being blanked.
    ShowIn(kLanguageCount);
    EXPECT_EQ(sound.text, "TONEFFEKTE");
}

// Compares both lists element by element, so a missing, extra or swapped key fails.
TEST(TranslateThisKeys, EveryWordOfTheTableHasItsFieldsInTableOrder) {
    std::vector<std::string_view> keys;
    for (const TranslateThis::KeyFields& fields : TranslateThis::Keys()) keys.push_back(fields.key);
    const auto table = LocalizedTextTable::Keys();
    EXPECT_EQ(keys, std::vector<std::string_view>(table.begin(), table.end()));
}

}  // namespace
