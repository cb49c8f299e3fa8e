/*
 * Checks how locale spellings and separate language and region parts are brought to one language
 * code, with a table of inputs and expected results.
 */
#include "engine/device/language_code.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LanguageCodeTest, LocaleSpellingsBecomeOneForm) {
    const std::pair<std::string, std::string> cases[] = {
        {"ko", "ko"},
        {"de-DE", "de_DE"},
        {"zh_CN.UTF-8", "zh_CN"},
        {"zh-Hans", "zh_CN"},
        {"zh-Hant", "zh_TW"},
        {"zh-Hant-HK", "zh_HK"},
        {"zh_TW", "zh_TW"},
        {"pt_br@euro", "pt_BR"},
        {"EN", "en"},
        {"es-419", "es_419"},
        {"sr-Latn", "sr"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"", ""},
    };
    // A Chinese script picks a region, unless one is given: zh-Hant gives zh_TW, but zh-Hant-HK
    // gives zh_HK. The neutral C and POSIX locales give an empty code.
    for (const auto& [locale, expected] : cases) {
        EXPECT_EQ(LanguageCode::FromLocale(locale), expected) << locale;
    }
}

TEST(LanguageCodeTest, PartsAsPlatformsReportThem) {
    EXPECT_EQ(LanguageCode::FromParts("zh", "TW"), "zh_TW");
    EXPECT_EQ(LanguageCode::FromParts("ja", ""), "ja");
    EXPECT_EQ(LanguageCode::FromParts("zh-Hans", ""), "zh_CN");
}

}  // namespace
}  // namespace engine
