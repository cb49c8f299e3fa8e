/*
 * Writes the words of the saved language into the menu labels, key by key. A constant array ties
 * each word key to a flag and a label list through member pointers, so one loop in Update serves
 * all the fields. Update hands the flagged keys to Show, which fetches the text and writes only to
 * labels that differ from it. Table rows are looked up once and kept, while the leaderboard toggle
 * is looked up each time because its text also depends on a menu value.
 */
#include "ui/translate_this.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/render/text_label.h"
#include "save/save_manager.h"
#include "ui/localized_text_table.h"
#include "ui/menus_manager.h"

namespace {

// Has to match the toggle's key in kKeyFields; otherwise TextOf would take the kept row and ignore
// the toggle value.
constexpr std::string_view kLeaderToggleKey = "LEADERTOGGLE";

// The entries hold member pointers, not addresses, so this one array serves every TranslateThis
// object. A new key needs its flag and label list in the class and an entry here; the row array in
// RowOf takes its size from this one.
const std::array kKeyFields{
    TranslateThis::KeyFields{"LANGUAGE", &TranslateThis::BUTTON_LANGUAGE, &TranslateThis::TRANSLATE_LANGUAGE},
    TranslateThis::KeyFields{"START", &TranslateThis::BUTTON_START, &TranslateThis::TRANSLATE_START},
    TranslateThis::KeyFields{"OPTIONS", &TranslateThis::BUTTON_OPTIONS, &TranslateThis::TRANSLATE_OPTIONS},
    TranslateThis::KeyFields{"QUIT", &TranslateThis::BUTTON_QUIT, &TranslateThis::TRANSLATE_QUIT},
    TranslateThis::KeyFields{"BACK", &TranslateThis::BUTTON_BACK, &TranslateThis::TRANSLATE_BACK},
    TranslateThis::KeyFields{"SOUND", &TranslateThis::BUTTON_SOUND, &TranslateThis::TRANSLATE_SOUND},
    TranslateThis::KeyFields{"MUSIC", &TranslateThis::BUTTON_MUSIC, &TranslateThis::TRANSLATE_MUSIC},
    TranslateThis::KeyFields{"VIBRATE", &TranslateThis::BUTTON_VIBRATE, &TranslateThis::TRANSLATE_VIBRATE},
    TranslateThis::KeyFields{"VIDEO", &TranslateThis::BUTTON_VIDEO, &TranslateThis::TRANSLATE_VIDEO},
    TranslateThis::KeyFields{"CONTROLS", &TranslateThis::BUTTON_CONTROLS, &TranslateThis::TRANSLATE_CONTROLS},
    TranslateThis::KeyFields{"APPLY", &TranslateThis::BUTTON_APPLY, &TranslateThis::TRANSLATE_APPLY},
    TranslateThis::KeyFields{"FULLSCREEN", &TranslateThis::BUTTON_FULLSCREEN, &TranslateThis::TRANSLATE_FULLSCREEN},
    TranslateThis::KeyFields{"VSYNC", &TranslateThis::BUTTON_VSYNC, &TranslateThis::TRANSLATE_VSYNC},
    TranslateThis::KeyFields{"CUSTOM", &TranslateThis::BUTTON_CUSTOM, &TranslateThis::TRANSLATE_CUSTOM},
    TranslateThis::KeyFields{"DEFAULT", &TranslateThis::BUTTON_DEFAULT, &TranslateThis::TRANSLATE_DEFAULT},
    TranslateThis::KeyFields{"RESUME", &TranslateThis::BUTTON_RESUME, &TranslateThis::TRANSLATE_RESUME},
    TranslateThis::KeyFields{"ENDROUND", &TranslateThis::BUTTON_ENDROUND, &TranslateThis::TRANSLATE_ENDROUND},
    TranslateThis::KeyFields{"LEADERBOARD", &TranslateThis::BUTTON_LEADERBOARD, &TranslateThis::TRANSLATE_LEADERBOARD},
    TranslateThis::KeyFields{"RESTART", &TranslateThis::BUTTON_RESTART, &TranslateThis::TRANSLATE_RESTART},
    TranslateThis::KeyFields{"SURVIVAL", &TranslateThis::BUTTON_SURVIVAL, &TranslateThis::TRANSLATE_SURVIVAL},
    TranslateThis::KeyFields{"CHALLENGES", &TranslateThis::BUTTON_CHALLENGES, &TranslateThis::TRANSLATE_CHALLENGES},
    TranslateThis::KeyFields{"SHARE", &TranslateThis::BUTTON_SHARE, &TranslateThis::TRANSLATE_SHARE},
    TranslateThis::KeyFields{"BEST", &TranslateThis::BUTTON_BEST, &TranslateThis::TRANSLATE_BEST},
    TranslateThis::KeyFields{"LAST", &TranslateThis::BUTTON_LAST, &TranslateThis::TRANSLATE_LAST},
    TranslateThis::KeyFields{"INCOMPLETE", &TranslateThis::BUTTON_INCOMPLETE, &TranslateThis::TRANSLATE_INCOMPLETE},
    TranslateThis::KeyFields{"NEW", &TranslateThis::BUTTON_NEW, &TranslateThis::TRANSLATE_NEW},
    TranslateThis::KeyFields{"PLAYER", &TranslateThis::BUTTON_PLAYER, &TranslateThis::TRANSLATE_PLAYER},
    TranslateThis::KeyFields{"UNLOCKED", &TranslateThis::BUTTON_UNLOCKED, &TranslateThis::TRANSLATE_UNLOCKED},
    TranslateThis::KeyFields{"REPLAY", &TranslateThis::BUTTON_REPLAY, &TranslateThis::TRANSLATE_REPLAY},
    TranslateThis::KeyFields{"DAILY", &TranslateThis::BUTTON_DAILY, &TranslateThis::TRANSLATE_DAILY},
    TranslateThis::KeyFields{"GHOST", &TranslateThis::BUTTON_GHOST, &TranslateThis::TRANSLATE_GHOST},
    TranslateThis::KeyFields{"LEADERTOGGLE", &TranslateThis::BUTTON_LEADERTOGGLE, &TranslateThis::TRANSLATE_LEADERTOGGLE},
};

// The word table's row of a key, found once: the table is constant, and the menus' labels ask
// for it every frame.
const LocalizedText* RowOf(const TranslateThis::KeyFields& fields) {
    // Filled on the first call, with found[i] belonging to kKeyFields[i]. The language guarantees
    // that a local static is initialised once, even if several threads arrive together.
    static const auto rows = [] {
        std::array<const LocalizedText*, kKeyFields.size()> found{};
        for (std::size_t i = 0; i < kKeyFields.size(); ++i) found[i] = LocalizedTextTable::Find(kKeyFields[i].key);
        return found;
    }();
    // The index is the entry's distance from the start of kKeyFields, so START, the second entry,
    // gives 1. The argument must therefore refer to an element of that array; a copy would give a
    // meaningless index.
    return rows[static_cast<std::size_t>(&fields - kKeyFields.data())];
}

// The leaderboard toggle names the list shown; a toggle value with no row shows nothing new.
std::optional<std::string_view> TextOf(const TranslateThis::KeyFields& fields, int language, int leaderToggle) {
    if (fields.key == kLeaderToggleKey) return LocalizedTextTable::Text(fields.key, language, leaderToggle);
    return LocalizedTextTable::TextIn(RowOf(fields), language);
}

}  // namespace

// The span refers to a constant that lives as long as the program, so callers may keep it.
std::span<const TranslateThis::KeyFields> TranslateThis::Keys() { return kKeyFields; }

void TranslateThis::Update() {
    const int language = game().save.language;
    for (const KeyFields& fields : kKeyFields) {
        // The member pointer reads this object's own flag. A key whose flag is clear is passed
        // over, and its labels keep the text they have.
        if (this->*fields.lookAfter) Show(fields, language);
    }
}

void TranslateThis::Show(const KeyFields& fields, int language) {
    const auto text = TextOf(fields, language, game().menu.leaderToggle);
    // No text for this language or toggle value leaves the labels as they are instead of blanking
    // them.
    if (!text) return;
    // Simplified and Traditional Chinese share some words, so the script is compared as well.
    const engine::Script script = LocalizedTextTable::ScriptOf(language);
    for (const auto& ref : this->*fields.labels) {
        engine::TextLabel* label = ref.Get();
        // Labels that are already right are not written, so a frame without a change costs only
        // the comparisons. An empty reference in the list is skipped.
        if (!label || (label->text == *text && label->script == script)) continue;
        // Text and script change together, so new words are not left with the previous language's
        // script.
        label->text = *text;
        label->script = script;
    }
}
