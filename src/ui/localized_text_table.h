#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "engine/render/font_catalog.h"

inline constexpr int kLanguageCount = 11;

// One row of the interface word table: a word key and its text in every language,
// indexed by the saved language.
struct LocalizedText {
    std::string_view key;
    // Which row of the key; only LEADERTOGGLE has two (0 the global list, 1 friends).
    int variant = 0;
    std::array<std::string_view, kLanguageCount> texts;
};

// Every fixed word of the interface, constant for the life of the process.
class LocalizedTextTable {
public:
    // The saved language index; this order is also the order the options cycle through.
    enum Language : int {
        kEnglish,
        kRussian,
        kGerman,
        kChineseSimplified,
        kSpanish,
        kFrench,
        kItalian,
        kPortuguese,
        kJapanese,
        kKorean,
        kChineseTraditional,
    };

    // All rows, keys in the order the menus' word fields list them.
    static std::span<const LocalizedText> Entries();
    // The distinct word keys in that same order.
    static std::span<const std::string_view> Keys();

    // Null for an unknown key or a variant the key does not have.
    static const LocalizedText* Find(std::string_view key, int variant = 0);
    // Empty for an unknown key, variant or language.
    static std::optional<std::string_view> Text(std::string_view key, int language, int variant = 0);
    // The same for an entry found already; empty for none or an unknown language.
    static std::optional<std::string_view> TextIn(const LocalizedText* entry, int language);

    static bool IsLanguage(int language);
    // Which glyph forms a language's labels want; unknown languages read as Latin.
    static engine::Script ScriptOf(int language);
};
