#include "platform/sdl/sdl_text_rasterizer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;
// Glyph coverage does not depend on size; any size opens the font.
constexpr int kCoverageCheckSize = 24;

struct SurfaceFreer {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFreer>;

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool IsWhitespace(char32_t c) {
    return c == U' ' || c == 0x00A0 || (c >= 0x2000 && c <= 0x200B) || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Length of the sequence a lead byte starts; 0 for a byte that cannot lead one.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// Empty for a truncated or malformed sequence, an overlong form or a surrogate.
std::optional<char32_t> DecodeSequence(std::string_view utf8, std::size_t at, int length) {
    constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    if (length == 0 || at + length > utf8.size()) {
        return std::nullopt;
    }
    const auto lead = static_cast<unsigned char>(utf8[at]);
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(utf8[at + k]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        c = (c << 6) | (next & 0x3F);
    }
    if (c < kSmallestOfLength[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return std::nullopt;
    }
    return c;
}

// Each bad byte decodes as one U+FFFD, so broken text still shows where it broke.
void DecodeUtf8(std::string_view utf8, std::u32string& codePoints) {
    codePoints.clear();
    std::size_t at = 0;
    while (at < utf8.size()) {
        const int length = SequenceLength(static_cast<unsigned char>(utf8[at]));
        const std::optional<char32_t> c = DecodeSequence(utf8, at, length);
        codePoints += c.value_or(kReplacementCharacter);
        at += c ? length : 1;
    }
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool Provides(TTF_Font* font, char32_t c) {
    return TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) != 0;
}

TTF_Font* FirstProviding(const std::vector<TTF_Font*>& fonts, char32_t c) {
    const auto found = std::ranges::find_if(fonts, [c](TTF_Font* font) { return Provides(font, c); });
    return found == fonts.end() ? nullptr : *found;
}

// Blended text comes as 32-bit ARGB pixels; CopyInto takes them apart itself, several times
// faster than SDL's general conversion, which took half of a label's drawing.
Surface RenderArgb(TTF_Font* font, const std::string& utf8, TextColor color) {
    const SDL_Color sdlColor = {color.r, color.g, color.b, color.a};
    Surface rendered(TTF_RenderUTF8_Blended(font, utf8.c_str(), sdlColor));
    if (!rendered) {
        Log::Warning(std::string("text: cannot render \"") + utf8 + "\": " + TTF_GetError());
        return nullptr;
    }
    if (rendered->format->format == SDL_PIXELFORMAT_ARGB8888) return rendered;
    return Surface(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

void CopyInto(TextBitmap& bitmap, const SDL_Surface& surface, int left, int top) {
    const auto* source = static_cast<const std::uint8_t*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = source + static_cast<std::size_t>(y) * surface.pitch;
        std::uint8_t* target = bitmap.rgba.data() + (static_cast<std::size_t>(top + y) * bitmap.width + left) * 4;
        const std::size_t width = static_cast<std::size_t>(surface.w);
        std::memcpy(target, row, width * 4);
        // Red and blue trade places; in place and as whole words, so that the loop runs many
        // pixels at once.
        static_assert(std::endian::native == std::endian::little, "RGBA bytes are written as one word");
        for (std::size_t x = 0; x < width; ++x) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, target + x * 4, 4);
            pixel = (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
            std::memcpy(target + x * 4, &pixel, 4);
        }
    }
}

}  // namespace

struct SdlTextRasterizer::Piece {
    Surface surface;
    int ascent;
};

void SdlTextRasterizer::FontCloser::operator()(TTF_Font* font) const {
    TTF_CloseFont(font);
}

SdlTextRasterizer::SdlTextRasterizer() {
    // TTF_Init counts its callers, so every rasterizer holds one reference.
    ttfReady = TTF_Init() == 0;
    if (!ttfReady) {
        Log::Error(std::string("text: SDL_ttf cannot start: ") + TTF_GetError());
    }
}

SdlTextRasterizer::~SdlTextRasterizer() {
    openFonts.clear();
    if (ttfReady) {
        TTF_Quit();
    }
}

TextBitmap SdlTextRasterizer::Render(std::string_view utf8, const std::vector<FontFace>& faces, int pixelSize,
                                     TextColor color) {
    TextBitmap bitmap;
    Render(utf8, faces, pixelSize, color, bitmap);
    return bitmap;
}

void SdlTextRasterizer::Render(std::string_view utf8, const std::vector<FontFace>& faces, int pixelSize,
                               TextColor color, TextBitmap& bitmap) {
    FindFonts(faces, pixelSize);
    if (fonts.empty()) {
        bitmap = {};
        return;
    }
    DecodeUtf8(utf8, codePoints);
    SplitIntoRuns();
    for (const Run& run : runs) {
        if (Surface surface = RenderArgb(run.font, run.utf8, color)) {
            pieces.push_back({std::move(surface), TTF_FontAscent(run.font)});
        }
    }
    PlaceSideBySide(bitmap);
    pieces.clear();
}

// Fonts of one fallback list differ in ascent, so the runs share a baseline rather than a top edge.
void SdlTextRasterizer::PlaceSideBySide(TextBitmap& bitmap) const {
    int baseline = 0;
    int width = 0;
    for (const Piece& piece : pieces) {
        baseline = std::max(baseline, piece.ascent);
        width += piece.surface->w;
    }
    int height = 0;
    for (const Piece& piece : pieces) {
        height = std::max(height, baseline - piece.ascent + piece.surface->h);
    }
    if (width == 0 || height == 0) {
        bitmap = {};
        return;
    }
    bitmap.width = width;
    bitmap.height = height;
    bitmap.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    int left = 0;
    for (const Piece& piece : pieces) {
        CopyInto(bitmap, *piece.surface, left, baseline - piece.ascent);
        left += piece.surface->w;
    }
}

std::vector<char32_t> SdlTextRasterizer::MissingGlyphs(std::string_view utf8, const std::vector<FontFace>& faces) {
    FindFonts(faces, kCoverageCheckSize);
    DecodeUtf8(utf8, codePoints);
    std::vector<char32_t> missing;
    for (const char32_t c : codePoints) {
        if (IsControl(c) || IsWhitespace(c) || std::ranges::find(missing, c) != missing.end()) {
            continue;
        }
        if (FirstProviding(fonts, c) == nullptr) {
            missing.push_back(c);
        }
    }
    return missing;
}

TTF_Font* SdlTextRasterizer::Font(const FontFace& face, int pixelSize) {
    const auto cached = openFonts.find(std::tuple<std::string_view, int, int>{face.path, face.faceIndex, pixelSize});
    if (cached != openFonts.end()) {
        return cached->second.get();
    }
    // A failed open is cached as null too, so it is reported once, not every frame.
    OpenFont font(ttfReady ? TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.faceIndex) : nullptr);
    if (!font) {
        const std::string failure = "text: cannot open font " + face.path + " face " +
                                    std::to_string(face.faceIndex) + " at " + std::to_string(pixelSize) +
                                    " px: " + (ttfReady ? TTF_GetError() : "SDL_ttf not started");
        Log::Warning(failure);
        openFailures.push_back(failure);
    }
    return openFonts.emplace(FontKey{face.path, face.faceIndex, pixelSize}, std::move(font)).first->second.get();
}

void SdlTextRasterizer::FindFonts(const std::vector<FontFace>& faces, int pixelSize) {
    fonts.clear();
    if (pixelSize <= 0) {
        return;
    }
    for (const FontFace& face : faces) {
        if (TTF_Font* font = Font(face, pixelSize)) {
            fonts.push_back(font);
        }
    }
}

void SdlTextRasterizer::SplitIntoRuns() {
    runs.clear();
    for (const char32_t c : codePoints) {
        if (IsControl(c)) {
            continue;
        }
        // Spaces stay with the run they are in, so a phrase is not split at each gap.
        const bool keepsRun = !runs.empty() && IsWhitespace(c) && Provides(runs.back().font, c);
        TTF_Font* font = keepsRun ? runs.back().font : FirstProviding(fonts, c);
        // Nobody has it: the primary font draws its missing-glyph box.
        font = font != nullptr ? font : fonts.front();
        if (runs.empty() || runs.back().font != font) {
            runs.push_back({font, {}});
        }
        AppendUtf8(runs.back().utf8, c);
    }
}

}  // namespace engine
