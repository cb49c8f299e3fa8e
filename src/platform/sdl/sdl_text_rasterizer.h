#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <SDL_ttf.h>

#include "engine/render/font_catalog.h"

namespace engine {

struct TextColor {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
};

// Straight (not premultiplied) RGBA, 4 bytes per pixel in R, G, B, A order, rows top
// to bottom without padding: SDL_PIXELFORMAT_RGBA32.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool Empty() const { return width == 0 || height == 0; }
};

// Turns UTF-8 text into pixels with SDL2_ttf. Each character comes from the first
// font of the list that has it, so one label can mix scripts. Needs no window.
class SdlTextRasterizer {
public:
    SdlTextRasterizer();
    ~SdlTextRasterizer();
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    // One line of text; control characters are dropped. Empty text gives an empty bitmap.
    TextBitmap Render(std::string_view utf8, const std::vector<FontFace>& fonts, int pixelSize,
                      TextColor color = {});
    // The same into `bitmap`, whose pixels keep their room: with the rasterizer's own working
    // lists, text drawn again and again (a running score) allocates little.
    void Render(std::string_view utf8, const std::vector<FontFace>& fonts, int pixelSize, TextColor color,
                TextBitmap& bitmap);

    // Code points of the text that no font of the list provides, in order of first
    // appearance; whitespace and control characters never count as missing.
    std::vector<char32_t> MissingGlyphs(std::string_view utf8, const std::vector<FontFace>& fonts);

    // One line per font file that could not be opened.
    const std::vector<std::string>& OpenFailures() const { return openFailures; }

private:
    struct FontCloser {
        void operator()(TTF_Font* font) const;
    };
    using FontKey = std::tuple<std::string, int, int>;
    // Orders keys that hold the path and keys that only view it alike.
    struct FontKeyOrder {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return std::tuple<std::string_view, int, int>(std::get<0>(a), std::get<1>(a), std::get<2>(a)) <
                   std::tuple<std::string_view, int, int>(std::get<0>(b), std::get<1>(b), std::get<2>(b));
        }
    };
    using OpenFont = std::unique_ptr<TTF_Font, FontCloser>;

    struct Run {
        TTF_Font* font;
        std::string utf8;
    };
    // One run's pixels and how far its font reaches above the baseline.
    struct Piece;

    TTF_Font* Font(const FontFace& face, int pixelSize);
    // Into `fonts`: those of the faces that open at this size.
    void FindFonts(const std::vector<FontFace>& faces, int pixelSize);
    // Into `runs`: `codePoints` in stretches that one font of `fonts` draws.
    void SplitIntoRuns();
    // `pieces` side by side into `bitmap`.
    void PlaceSideBySide(TextBitmap& bitmap) const;

    bool ttfReady = false;
    // Found by a key that views the path, so that a lookup copies nothing.
    std::map<FontKey, OpenFont, FontKeyOrder> openFonts;
    std::vector<std::string> openFailures;
    // Working lists of one text, kept with their room for the next.
    std::vector<TTF_Font*> fonts;
    std::u32string codePoints;
    std::vector<Run> runs;
    std::vector<Piece> pieces;
};

}  // namespace engine
