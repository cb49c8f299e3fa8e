/*
 * Checks that the chosen fonts can draw the game's texts in each language, and how the rasterizer
 * treats text or fonts it can't use. A language leads to its script through LocalizedTextTable,
 * the script to a font list through FontCatalog, and that list goes to the rasterizer with the
 * text. The fixture's tests share one rasterizer. Tests that name a font file that does not exist
 * build their own, because open failures stay recorded in the object and one test requires the
 * shared one to have none.
 */
#include "platform/sdl/sdl_text_rasterizer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "engine/render/font_catalog.h"
#include "ui/localized_text_table.h"

namespace {

using engine::FontCatalog;
using engine::FontFace;
using engine::Script;
using engine::SdlTextRasterizer;
using engine::TextBitmap;

constexpr int kPixelSize = 32;

// Each entry starts with a space, as in " U+5F00", and an empty list gives an empty string.
// Comparing the result with "" therefore makes a failed test print the code points that are
// missing.
std::string CodePointList(const std::vector<char32_t>& codePoints) {
    std::string list;
    for (const char32_t c : codePoints) {
        char name[16];
        std::snprintf(name, sizeof name, " U+%04X", static_cast<unsigned>(c));
        list += name;
    }
    return list;
}

// Reads only alpha, the last of a pixel's four bytes, in columns from fromColumn up to but not
// including toColumn. Rows follow each other without padding: in a bitmap 10 wide, the alpha of
// column 3 in row 2 is byte (2 * 10 + 3) * 4 + 3 = 95.
bool HasInk(const TextBitmap& bitmap, int fromColumn, int toColumn) {
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = fromColumn; x < toColumn; ++x) {
            if (bitmap.rgba[(static_cast<std::size_t>(y) * bitmap.width + x) * 4 + 3] != 0) {
                return true;
            }
        }
    }
    return false;
}

class SdlTextRasterizerTest : public ::testing::Test {
protected:
    // One rasterizer for the suite keeps the large CJK collection opened once.
    static void SetUpTestSuite() { rasterizer = std::make_unique<SdlTextRasterizer>(); }
    // Releases the fonts when the suite ends instead of leaving that to the destruction of statics
    // at program exit.
    static void TearDownTestSuite() { rasterizer.reset(); }

    static std::vector<FontFace> FontsForLanguage(int language) {
        return FontCatalog().FontsForScript(LocalizedTextTable::ScriptOf(language));
    }

    static std::vector<FontFace> LatinFonts() { return FontCatalog().FontsForScript(Script::Latin); }

    static inline std::unique_ptr<SdlTextRasterizer> rasterizer;
};

TEST(FontCatalog, AllChosenFontsAreInstalled) {
    EXPECT_EQ(FontCatalog().MissingFilesReport(), "");
}

TEST(FontCatalog, MissingFilesNameThePathAndThePackage) {
    const FontCatalog catalog("/nonexistent-font-root");
    const std::vector<std::string> missing = catalog.MissingFiles();
    // All scripts share one collection file, so it is listed once and not once for each script.
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].find("/nonexistent-font-root/opentype/noto/NotoSansCJK-Bold.ttc"), std::string::npos);
    EXPECT_NE(catalog.MissingFilesReport().find("fonts-noto-cjk"), std::string::npos);
}

TEST(FontCatalog, EveryScriptUsesTheOneCollectionAndEachCjkScriptItsOwnFace) {
    const FontCatalog catalog;
    const std::string path = catalog.FontsForScript(Script::Latin).front().path;
    std::set<int> cjkFaces;
    for (const Script script : {Script::Latin, Script::Cyrillic, Script::SimplifiedChinese,
                                Script::TraditionalChinese, Script::Japanese, Script::Korean}) {
        const std::vector<FontFace> fonts = catalog.FontsForScript(script);
        ASSERT_EQ(fonts.size(), 1u);
        EXPECT_EQ(fonts.front().path, path);
        // Chinese, Japanese and Korean share many code points but draw them differently. A wrong
        // regional face would pass the glyph tests below, so the faces themselves are compared;
        // the set drops duplicates, and four entries mean four different faces.
        if (script != Script::Latin && script != Script::Cyrillic) cjkFaces.insert(fonts.front().faceIndex);
    }
    EXPECT_EQ(cjkFaces.size(), 4u) << "two CJK scripts share one regional face";
}

TEST_F(SdlTextRasterizerTest, EveryLocalizedTextHasAllItsGlyphs) {
    for (const LocalizedText& entry : LocalizedTextTable::Entries()) {
        for (int language = 0; language < kLanguageCount; ++language) {
            const std::string_view text = entry.texts[language];
            const std::vector<char32_t> missing = rasterizer->MissingGlyphs(text, FontsForLanguage(language));
            EXPECT_TRUE(missing.empty()) << entry.key << " (variant " << entry.variant << ") in language "
                                         << language << " \"" << text << "\" lacks" << CodePointList(missing);
        }
    }
    // A font that can't be opened is skipped without an error from the call, so the recorded
    // failures are checked separately.
    EXPECT_TRUE(rasterizer->OpenFailures().empty()) << rasterizer->OpenFailures().front();
}

TEST_F(SdlTextRasterizerTest, EveryLocalizedTextRendersVisibly) {
    for (const LocalizedText& entry : LocalizedTextTable::Entries()) {
        for (int language = 0; language < kLanguageCount; ++language) {
            const TextBitmap bitmap = rasterizer->Render(entry.texts[language], FontsForLanguage(language), kPixelSize);
            ASSERT_FALSE(bitmap.Empty()) << entry.key << " in language " << language;
            // Four bytes a pixel and nothing more: HasInk relies on this size when it computes its
            // index.
            EXPECT_EQ(bitmap.rgba.size(), static_cast<std::size_t>(bitmap.width) * bitmap.height * 4);
            EXPECT_TRUE(HasInk(bitmap, 0, bitmap.width)) << entry.key << " in language " << language;
        }
    }
}

TEST_F(SdlTextRasterizerTest, ScoreCharactersExistInEveryLanguage) {
    // The table's texts need not contain every digit and sign, so these are checked on their own.
    const std::string scoreCharacters = "0123456789 .,:;-+/%#()!?x";
    for (int language = 0; language < kLanguageCount; ++language) {
        EXPECT_EQ(CodePointList(rasterizer->MissingGlyphs(scoreCharacters, FontsForLanguage(language))), "")
            << "language " << language;
    }
}

TEST_F(SdlTextRasterizerTest, MixedScriptsShareOneLineAndUnknownGlyphsAreNamed) {
    const std::string latin = "AB ";
    const std::string mixed = latin + "\u5F00\u59CB";
    const std::vector<FontFace> fonts = FontsForLanguage(LocalizedTextTable::kChineseSimplified);
    EXPECT_EQ(CodePointList(rasterizer->MissingGlyphs(mixed, fonts)), "");
    // Private use: no font has it.
    EXPECT_EQ(CodePointList(rasterizer->MissingGlyphs("A\uE000", fonts)), " U+E000");

    const TextBitmap latinOnly = rasterizer->Render(latin, fonts, kPixelSize);
    const TextBitmap both = rasterizer->Render(mixed, fonts, kPixelSize);
    ASSERT_FALSE(latinOnly.Empty());
    // Two full-width characters should add about twice the pixel size, so a gain of more than one
    // pixel size rules out a single glyph. It also leaves columns to the right of the Latin text
    // for the ink check below.
    ASSERT_GT(both.width, latinOnly.width + kPixelSize);
    EXPECT_TRUE(HasInk(both, latinOnly.width, both.width)) << "the CJK characters were not drawn after the Latin ones";
}

TEST_F(SdlTextRasterizerTest, PixelsAreRgbaInTheRequestedColour) {
    const TextBitmap bitmap = rasterizer->Render("Fwump", LatinFonts(), kPixelSize, {255, 0, 0, 255});
    ASSERT_FALSE(bitmap.Empty());
    int opaque = 0;
    for (std::size_t i = 0; i < bitmap.rgba.size(); i += 4) {
        // Glyph edges are smoothed and only partly opaque, so the colour is compared where alpha
        // is full. The count at the end keeps the test from passing when no such pixel exists.
        if (bitmap.rgba[i + 3] == 255) {
            ++opaque;
            ASSERT_EQ(bitmap.rgba[i], 255);
            ASSERT_EQ(bitmap.rgba[i + 1], 0);
            ASSERT_EQ(bitmap.rgba[i + 2], 0);
        }
    }
    EXPECT_GT(opaque, 0);
}

// Empty text, control characters alone, a size of zero and an empty font list each give an empty
// bitmap instead of an error.
TEST_F(SdlTextRasterizerTest, NothingToDrawGivesAnEmptyBitmap) {
    EXPECT_TRUE(rasterizer->Render("", LatinFonts(), kPixelSize).Empty());
    EXPECT_TRUE(rasterizer->Render("\n\t", LatinFonts(), kPixelSize).Empty());
    EXPECT_TRUE(rasterizer->Render("A", LatinFonts(), 0).Empty());
    EXPECT_TRUE(rasterizer->Render("A", {}, kPixelSize).Empty());
}

// The literal below is split after its \x escapes because a hex escape takes in every hex digit
// that follows, so "\x80B" would be read as one number.
TEST(SdlTextRasterizer, BrokenUtf8IsReportedAsReplacementCharacters) {
    SdlTextRasterizer rasterizer;
    // A stray continuation byte, a truncated sequence, an overlong slash, an encoded surrogate.
    const std::string broken = "A\x80" "B\xE5\xBC" "C\xC0\xAF" "D\xED\xA0\x80";
    // With no usable font every visible code point counts as missing.
    const std::vector<char32_t> missing = rasterizer.MissingGlyphs(broken, {{"/nonexistent.ttf", 0}});
    // The list names each code point once, in order of first appearance. Four broken sequences
    // therefore give one U+FFFD, placed after the A where the first of them stands.
    EXPECT_EQ(CodePointList(missing), " U+0041 U+FFFD U+0042 U+0043 U+0044");
    EXPECT_FALSE(rasterizer.Render(broken, FontCatalog().FontsForScript(Script::Latin), kPixelSize).Empty());
}

TEST(SdlTextRasterizer, UnopenableFontIsSkippedAndReportedOnce) {
    SdlTextRasterizer rasterizer;
    // The unopenable font comes first, so both calls must pass over it to reach the usable one.
    // The second call must not record the failure again.
    const std::vector<FontFace> fonts = {{"/nonexistent/font.ttf", 0},
                                         FontCatalog().FontsForScript(Script::Latin).front()};
    EXPECT_FALSE(rasterizer.Render("OK", fonts, kPixelSize).Empty());
    EXPECT_FALSE(rasterizer.Render("OK", fonts, kPixelSize).Empty());
    ASSERT_EQ(rasterizer.OpenFailures().size(), 1u);
    EXPECT_NE(rasterizer.OpenFailures().front().find("/nonexistent/font.ttf"), std::string::npos);
}

}  // namespace
