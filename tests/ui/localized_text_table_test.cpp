/*
 * Checks the table of localized interface texts both as data and through its lookups. The data
 * tests walk Entries() and Keys() and hold the table to full coverage, unique rows and a fixed
 * size and order. The lookup tests probe Text and ScriptOf with arguments inside and just outside
 * their ranges. No engine or scene is created, so nothing here depends on the order in which the
 * tests run.
 */
#include "ui/localized_text_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

TEST(LocalizedTextTable, EveryRowHasATextForEveryLanguage) {
    for (const LocalizedText& entry : LocalizedTextTable::Entries()) {
        for (int language = 0; language < kLanguageCount; ++language) {
            EXPECT_FALSE(entry.texts[language].empty()) << entry.key << " variant " << entry.variant
                                                        << " language " << language;
        }
    }
}

TEST(LocalizedTextTable, RowsAreUniqueAndEveryKeyHasItsFirstRow) {
    std::set<std::pair<std::string_view, int>> rows;
    for (const LocalizedText& entry : LocalizedTextTable::Entries()) {
        // A row is identified by key and variant together, so the two LEADERTOGGLE rows pass,
        // while a repeated pair makes emplace return false.
        EXPECT_TRUE(rows.emplace(entry.key, entry.variant).second) << "duplicate row " << entry.key;
    }
    // The set drops repeats, so its size falls below that of Keys() as soon as one key is listed
    // twice.
    const std::set<std::string_view> keys(LocalizedTextTable::Keys().begin(), LocalizedTextTable::Keys().end());
    EXPECT_EQ(keys.size(), LocalizedTextTable::Keys().size()) << "a key is listed twice";
    for (const std::string_view key : keys) {
        EXPECT_NE(LocalizedTextTable::Find(key), nullptr) << key;
    }
    // The menus' word fields run from LANGUAGE to LEADERTOGGLE, which alone has a second row;
    // REPLAY, DAILY and GHOST stand just before it.
    EXPECT_EQ(LocalizedTextTable::Keys().front(), "LANGUAGE");
    EXPECT_EQ(LocalizedTextTable::Keys().back(), "LEADERTOGGLE");
    // A new key with a single row raises both counts; a further variant of an existing key raises
    // only the second.
    EXPECT_EQ(LocalizedTextTable::Keys().size(), 32u);
    EXPECT_EQ(LocalizedTextTable::Entries().size(), 33u);
}

// Two buttons with one label leave the player guessing which one ends the round.
TEST(LocalizedTextTable, NoTwoRowsShareATextInALanguage) {
    for (int language = 0; language < kLanguageCount; ++language) {
        // Rebuilt for each language, so two languages may use the same word and only a clash
        // within one language fails.
        std::map<std::string_view, std::string_view> keyByText;
        for (const LocalizedText& entry : LocalizedTextTable::Entries()) {
            // On a clash emplace keeps the older element and returns an iterator to it, which lets
            // the message name both keys.
            const auto [first, added] = keyByText.emplace(entry.texts[language], entry.key);
            EXPECT_TRUE(added) << entry.key << " and " << first->second << " both read \"" << entry.texts[language]
                               << "\" in language " << language;
        }
    }
}

TEST(LocalizedTextTable, LookupRefusesWhatTheTableDoesNotHave) {
    struct Case {
        const char* key;
        int language;
        int variant;
    };
    // Each row breaks one condition of an otherwise good request. START has variant 0 alone, so 1
    // is refused; LEADERTOGGLE has 0 and 1, so 2 is the first one past its end.
    const Case cases[] = {
        {"NO_SUCH_KEY", 0, 0},
        {"start", 0, 0},  // keys are exact
        {"START", -1, 0},
        {"START", kLanguageCount, 0},
        {"START", 0, 1},
        {"LEADERTOGGLE", 0, 2},
        {"LEADERTOGGLE", 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(LocalizedTextTable::Text(c.key, c.language, c.variant).has_value())
            << c.key << " language " << c.language << " variant " << c.variant;
    }
}

TEST(LocalizedTextTable, LeaderToggleRowsDifferInEveryLanguage) {
    for (int language = 0; language < kLanguageCount; ++language) {
        // Two empty results compare equal, so a row missing for both variants fails here as well.
        EXPECT_NE(LocalizedTextTable::Text("LEADERTOGGLE", language, 0),
                  LocalizedTextTable::Text("LEADERTOGGLE", language, 1))
            << "language " << language;
    }
}

TEST(LocalizedTextTable, EachLanguageAsksForItsOwnGlyphForms) {
    using engine::Script;
    // Unlike Text, which yields no value for a language out of range, ScriptOf falls back to Latin
    // for -1 and kLanguageCount.
    const std::pair<int, Script> cases[] = {
        {LocalizedTextTable::kEnglish, Script::Latin},
        {LocalizedTextTable::kRussian, Script::Cyrillic},
        {LocalizedTextTable::kGerman, Script::Latin},
        {LocalizedTextTable::kChineseSimplified, Script::SimplifiedChinese},
        {LocalizedTextTable::kPortuguese, Script::Latin},
        {LocalizedTextTable::kJapanese, Script::Japanese},
        {LocalizedTextTable::kKorean, Script::Korean},
        {LocalizedTextTable::kChineseTraditional, Script::TraditionalChinese},
        {-1, Script::Latin},
        {kLanguageCount, Script::Latin},
    };
    for (const auto& [language, script] : cases) {
        EXPECT_EQ(LocalizedTextTable::ScriptOf(language), script) << "language " << language;
    }
}

}  // namespace
