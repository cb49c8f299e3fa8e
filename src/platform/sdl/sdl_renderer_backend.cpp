#include "platform/sdl/sdl_renderer_backend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <span>

#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/shape_mesh.h"
#include "platform/sdl/sdl_render_png.h"

namespace engine {

namespace {

// Big enough for a title across a 4K screen, small enough for any texture limit.
constexpr int kLargestTextPixels = 512;

// A label's text in the top left of a texture with room to spare, so that a new text that fits
// (the next score, the next second) is written over the old one instead of into a new texture.
class SdlTextTexture : public TextTexture {
public:
    SdlTextTexture(SDL_Texture* texture, glm::ivec2 room) : texture(texture), room(room) {}
    ~SdlTextTexture() override { SDL_DestroyTexture(texture); }
    SdlTextTexture(const SdlTextTexture&) = delete;
    SdlTextTexture& operator=(const SdlTextTexture&) = delete;

    // The text's pixels, not the room around them.
    glm::ivec2 Size() const override { return size; }
    // Where the text ends in texture coordinates.
    glm::vec2 FarCorner() const { return glm::vec2(size) / glm::vec2(room); }
    SDL_Texture* Texture() const { return texture; }

    // False when `bitmap` does not fit. One clear pixel is written past its right and bottom
    // edges, so that a filtering renderer blends the text's edge with nothing of an older one.
    bool Hold(const TextBitmap& bitmap) {
        if (bitmap.width > room.x || bitmap.height > room.y) return false;
        const SDL_Rect area{0, 0, std::min(bitmap.width + 1, room.x), std::min(bitmap.height + 1, room.y)};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, &area, &pixels, &pitch) != 0) return false;
        const auto rowBytes = static_cast<size_t>(bitmap.width) * 4;
        for (int y = 0; y < area.h; ++y) {
            auto* row = static_cast<Uint8*>(pixels) + static_cast<ptrdiff_t>(y) * pitch;
            if (y < bitmap.height) {
                std::memcpy(row, bitmap.rgba.data() + static_cast<size_t>(y) * rowBytes, rowBytes);
                std::memset(row + rowBytes, 0, static_cast<size_t>(area.w - bitmap.width) * 4);
            } else {
                std::memset(row, 0, static_cast<size_t>(area.w) * 4);
            }
        }
        SDL_UnlockTexture(texture);
        size = {bitmap.width, bitmap.height};
        return true;
    }

private:
    SDL_Texture* texture;
    glm::ivec2 room;
    glm::ivec2 size{0};
};

// Across the glow texture: fine enough that its steps stay under one of an 8-bit alpha at the
// size glows take on screen.
constexpr int kGlowTexturePixels = 256;
// Across the disc texture: no disc drawn from it is larger on screen.
constexpr int kDiscTexturePixels = 2 * static_cast<int>(kLargestDiscRadiusPixels);

// Half as wide again, so that a text that grows by a character or two still fits.
int WidthWithRoom(int width) {
    constexpr int kStep = 16;
    return (width + width / 2 + kStep - 1) / kStep * kStep;
}

// Rounds half up, as lround does for these non-negative values, without a library call per channel.
Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The nearest whole number, halves up, without a library call per edge; held within what an int
// holds, for a quad whose far corner lies far off the screen.
int Nearest(float value) {
    const float up = std::clamp(value, -1e9f, 1e9f) + 0.5f;
    const int cut = static_cast<int>(up);
    return static_cast<float>(cut) > up ? cut - 1 : cut;
}

SDL_Color ToSdl(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

SDL_FPoint ToPoint(glm::vec2 p) {
    return {p.x, p.y};
}

// World units to the pixels of an output of `output` size, as the camera sees them.
Affine2D WorldToPixels(const CameraView& view, glm::ivec2 output) {
    const auto toPixels = [&](glm::vec2 world) {
        const glm::vec3 viewport = view.WorldToViewport({world.x, world.y, 0.0f});
        return glm::vec2(viewport.x * static_cast<float>(output.x), (1.0f - viewport.y) * static_cast<float>(output.y));
    };
    const glm::vec2 origin = toPixels({0.0f, 0.0f});
    return {origin, toPixels({1.0f, 0.0f}) - origin, toPixels({0.0f, 1.0f}) - origin};
}

float AlignmentLeftEdge(TextAlignment alignment, float width) {
    switch (alignment) {
        case TextAlignment::Left: return 0.0f;
        case TextAlignment::Center: return -0.5f * width;
        case TextAlignment::Right: return -width;
    }
    return 0.0f;
}

// The pixels two triangles cover when they are the two halves of one upright rectangle of one
// colour, as the software renderer rasterises them (corners cut to whole pixels); nullopt for
// anything else.
std::optional<SDL_Rect> UprightRectangle(std::span<const SDL_Vertex> triangles) {
    if (triangles.size() != 6) return std::nullopt;
    const SDL_Color color = triangles.front().color;
    glm::vec2 low{INFINITY};
    glm::vec2 high{-INFINITY};
    for (const SDL_Vertex& vertex : triangles) {
        const SDL_Color c = vertex.color;
        if (c.r != color.r || c.g != color.g || c.b != color.b || c.a != color.a) return std::nullopt;
        low = glm::min(low, glm::vec2(vertex.position.x, vertex.position.y));
        high = glm::max(high, glm::vec2(vertex.position.x, vertex.position.y));
    }
    // Corners 0 and 3, and 1 and 2, face each other: the halves share one such pair, each once.
    std::array<int, 4> uses{};
    for (size_t triangle = 0; triangle < 2; ++triangle) {
        int cornersSeen = 0;
        for (size_t i = 3 * triangle; i < 3 * triangle + 3; ++i) {
            const SDL_FPoint p = triangles[i].position;
            if ((p.x != low.x && p.x != high.x) || (p.y != low.y && p.y != high.y)) return std::nullopt;
            const int corner = (p.x == high.x ? 1 : 0) + (p.y == high.y ? 2 : 0);
            if (cornersSeen & (1 << corner)) return std::nullopt;
            cornersSeen |= 1 << corner;
            ++uses[static_cast<size_t>(corner)];
        }
    }
    const bool halves = (uses == std::array<int, 4>{2, 1, 1, 2}) || (uses == std::array<int, 4>{1, 2, 2, 1});
    if (!halves || low.x == high.x || low.y == high.y) return std::nullopt;
    const SDL_Rect pixels{static_cast<int>(low.x), static_cast<int>(low.y), static_cast<int>(high.x) - static_cast<int>(low.x),
                          static_cast<int>(high.y) - static_cast<int>(low.y)};
    if (pixels.w <= 0 || pixels.h <= 0) return std::nullopt;
    return pixels;
}

// White, with `alphaAt` (of the distance from the centre, in radii) as its alpha: tinted by a
// colour it is a round shape of that colour.
template <typename AlphaAt>
SDL_Texture* MakeRoundTexture(SDL_Renderer* renderer, int size, const char* name, AlphaAt alphaAt) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size, size);
    if (!texture) {
        Log::Warning(std::string("render: cannot make the ") + name + " texture: " + SDL_GetError());
        return nullptr;
    }
    std::vector<Uint8> pixels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 255);
    const float half = 0.5f * static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 fromCentre = (glm::vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f - half) / half;
            const size_t alpha = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4 + 3;
            pixels[alpha] = ToByte(alphaAt(glm::length(fromCentre)));
        }
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), size * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Texture* MakeGlowTexture(SDL_Renderer* renderer) {
    return MakeRoundTexture(renderer, kGlowTexturePixels, "glow", GlowAlphaAt);
}

// Solid to a rim one texel soft, the part of each texel the disc covers.
SDL_Texture* MakeDiscTexture(SDL_Renderer* renderer) {
    const float texelsPerRadius = 0.5f * static_cast<float>(kDiscTexturePixels);
    return MakeRoundTexture(renderer, kDiscTexturePixels, "disc", [&](float radii) {
        return 0.5f + (1.0f - radii) * texelsPerRadius;
    });
}

}  // namespace

SdlRendererBackend::TextureFactory::TextureFactory(SDL_Renderer* renderer, FontCatalog fonts)
    : renderer(renderer), largestTextureWidth(std::numeric_limits<int>::max()), fonts(std::move(fonts)) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0) largestTextureWidth = info.max_texture_width;
}

std::unique_ptr<TextTexture> SdlRendererBackend::TextureFactory::Make(const TextLook& look) {
    std::unique_ptr<TextTexture> texture;
    Remake(texture, look);
    return texture;
}

void SdlRendererBackend::TextureFactory::Remake(std::unique_ptr<TextTexture>& texture, const TextLook& look) {
    rasterizer.Render(look.text, FontsFor(look.script), look.pixelSize, {look.r, look.g, look.b, 255}, bitmap);
    if (bitmap.Empty()) {
        texture.reset();
        return;
    }
    if (texture && static_cast<SdlTextTexture&>(*texture).Hold(bitmap)) return;
    texture = MakeHolding(look.text);
}

std::unique_ptr<TextTexture> SdlRendererBackend::TextureFactory::MakeHolding(std::string_view text) {
    const glm::ivec2 room{std::min(WidthWithRoom(bitmap.width), std::max(largestTextureWidth, bitmap.width)),
                          bitmap.height};
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, room.x, room.y);
    if (!texture) {
        Log::Warning(std::string("render: cannot make a texture for \"") + std::string(text) + "\": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    auto made = std::make_unique<SdlTextTexture>(texture, room);
    if (!made->Hold(bitmap)) {
        Log::Warning(std::string("render: cannot write the text \"") + std::string(text) + "\": " + SDL_GetError());
        return nullptr;
    }
    return made;
}

const std::vector<FontFace>& SdlRendererBackend::TextureFactory::FontsFor(Script script) {
    auto found = fontsByScript.find(script);
    if (found == fontsByScript.end()) found = fontsByScript.emplace(script, fonts.FontsForScript(script)).first;
    return found->second;
}

SdlRendererBackend::SdlRendererBackend(SDL_Renderer* renderer, FontCatalog fonts)
    : renderer(renderer),
      textureFactory(renderer, std::move(fonts)),
      textCache(textureFactory),
      glowTexture(MakeGlowTexture(renderer)),
      discTexture(MakeDiscTexture(renderer)) {
    SDL_RendererInfo info{};
    software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Textures go before the renderer that made them.
SdlRendererBackend::~SdlRendererBackend() {
    textCache.Clear();
    if (glowTexture) SDL_DestroyTexture(glowTexture);
    if (discTexture) SDL_DestroyTexture(discTexture);
}

glm::ivec2 SdlRendererBackend::OutputSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    return {width, height};
}

bool SdlRendererBackend::Visible() const {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    return window == nullptr || (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void SdlRendererBackend::Draw(const DrawList& list) {
    Render(list);
    textCache.EndFrame();
    lastPresented = &list;
}

void SdlRendererBackend::Show() { SDL_RenderPresent(renderer); }

void SdlRendererBackend::Render(const DrawList& list) {
    const SDL_Color background = ToSdl(list.View().background);
    SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
    SDL_RenderClear(renderer);
    const glm::ivec2 output = OutputSize();
    const Affine2D worldToPixels = WorldToPixels(list.View(), output);
    const float pixelsPerUnit = static_cast<float>(output.y) / (2.0f * std::max(list.View().orthographicSize, 1e-6f));
    // Room for every vertex of the list and as many again, so that a busier frame seldom allocates.
    if (shapeBatch.capacity() < list.Vertices().size()) shapeBatch.reserve(2 * list.Vertices().size());
    for (const DrawItem& item : list.Items()) {
        if (item.kind == DrawItem::Kind::Text) {
            FlushShapes();
            DrawText(list.Texts()[item.first], worldToPixels, pixelsPerUnit);
            continue;
        }
        if (item.kind == DrawItem::Kind::Disc || item.kind == DrawItem::Kind::Glow) {
            FlushShapes();
            DrawRound(item.kind == DrawItem::Kind::Disc ? discTexture : glowTexture, list.Discs()[item.first],
                      worldToPixels);
            continue;
        }
        // In software, blending an opaque shape gives the same pixels many times slower; a GPU
        // blends for nothing, and is better served by batches that do not break at each change.
        const SDL_BlendMode blend = software && item.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (blend != shapeBlend) {
            FlushShapes();
            shapeBlend = blend;
        }
        const size_t first = shapeBatch.size();
        AppendShape(list.VerticesOf(item), worldToPixels, item.oneColor);
        if (software) FillIfRectangle(first);
    }
    FlushShapes();
}

void SdlRendererBackend::AppendShape(std::span<const Vertex> vertices, const Affine2D& worldToPixels,
                                      bool oneColor) {
    const size_t first = shapeBatch.size();
    shapeBatch.resize(first + vertices.size());
    SDL_Vertex* appended = shapeBatch.data() + first;
    if (oneColor) {
        const SDL_Color color = ToSdl(vertices.front().color);
        for (const Vertex& vertex : vertices) {
            *appended++ = {ToPoint(worldToPixels.Apply(vertex.position)), color, {0.0f, 0.0f}};
        }
        return;
    }
    // Neighbouring vertices mostly share a colour; it is converted once for them.
    Color lastColor = colors::kClear;
    SDL_Color converted = ToSdl(lastColor);
    for (const Vertex& vertex : vertices) {
        if (!(vertex.color == lastColor)) {
            lastColor = vertex.color;
            converted = ToSdl(lastColor);
        }
        *appended++ = {ToPoint(worldToPixels.Apply(vertex.position)), converted, {0.0f, 0.0f}};
    }
}

// The software renderer draws a filled rectangle many times faster than the same two triangles,
// so a shape appended from `first` that is an upright one-coloured rectangle is filled instead.
void SdlRendererBackend::FillIfRectangle(size_t first) {
    const auto shape = std::span<const SDL_Vertex>(shapeBatch).subspan(first);
    const std::optional<SDL_Rect> rectangle = UprightRectangle(shape);
    if (!rectangle) return;
    const SDL_Color color = shape.front().color;
    shapeBatch.resize(first);
    FlushShapes();
    SDL_SetRenderDrawBlendMode(renderer, shapeBlend);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer, &*rectangle);
}

void SdlRendererBackend::FlushShapes() {
    if (shapeBatch.empty()) return;
    SDL_SetRenderDrawBlendMode(renderer, shapeBlend);
    const int count = static_cast<int>(shapeBatch.size());
    for (int next = static_cast<int>(shapeIndices.size()); next < count; ++next) shapeIndices.push_back(next);
    SDL_RenderGeometry(renderer, nullptr, shapeBatch.data(), count, shapeIndices.data(), count);
    shapeBatch.clear();
}

void SdlRendererBackend::DrawText(const TextItem& text, const Affine2D& worldToPixels, float pixelsPerUnit) {
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(text.fontSize * pixelsPerUnit)), 0, kLargestTextPixels);
    if (pixelSize <= 0) return;
    const SDL_Color color = ToSdl(text.color);
    auto* texture = static_cast<SdlTextTexture*>(
        textCache.Get(text.labelId, {text.text, text.script, pixelSize, color.r, color.g, color.b}));
    if (!texture) return;
    // The bitmap was drawn at `pixelSize` for a line `fontSize` high: that fixes its size in local units.
    const float unitsPerPixel = text.fontSize / static_cast<float>(pixelSize);
    const glm::vec2 size = glm::vec2(texture->Size()) * unitsPerPixel;
    const float left = AlignmentLeftEdge(text.alignment, size.x);
    const float top = size.y * 0.5f;
    DrawQuad(texture->Texture(), worldToPixels.After(text.placement), {left, top}, {left + size.x, -top},
             texture->FarCorner(), {255, 255, 255, color.a});
}

void SdlRendererBackend::DrawRound(SDL_Texture* texture, const DiscItem& disc, const Affine2D& worldToPixels) {
    if (!texture) return;
    DrawQuad(texture, worldToPixels.After(disc.placement), {-1.0f, 1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f},
             ToSdl(disc.color));
}

void SdlRendererBackend::DrawQuad(SDL_Texture* texture, const Affine2D& toPixels, glm::vec2 topLeft,
                                  glm::vec2 bottomRight, glm::vec2 farCorner, SDL_Color tint) {
    const auto corner = [&](float x, float y, float u, float v) {
        return SDL_Vertex{ToPoint(toPixels.Apply({x, y})), tint, {u, v}};
    };
    const SDL_Vertex quad[4] = {corner(topLeft.x, topLeft.y, 0.0f, 0.0f),
                                corner(bottomRight.x, topLeft.y, farCorner.x, 0.0f),
                                corner(topLeft.x, bottomRight.y, 0.0f, farCorner.y),
                                corner(bottomRight.x, bottomRight.y, farCorner.x, farCorner.y)};
    if (software && CopyIfUpright(texture, quad, tint)) return;
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    SDL_RenderGeometry(renderer, texture, quad, 4, indices, 6);
}

// The software renderer copies an upright quad as a tinted rectangle of the texture anyway, but
// only after looking its triangles over and saving and restoring its state around the copy.
bool SdlRendererBackend::CopyIfUpright(SDL_Texture* texture, const SDL_Vertex (&quad)[4], SDL_Color tint) {
    const SDL_FPoint topLeft = quad[0].position;
    const SDL_FPoint bottomRight = quad[3].position;
    const bool upright = quad[1].position.y == topLeft.y && quad[2].position.x == topLeft.x &&
                         bottomRight.x > topLeft.x && bottomRight.y > topLeft.y;
    if (!upright) return false;
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const SDL_Rect source{0, 0, Nearest(quad[3].tex_coord.x * static_cast<float>(width)),
                          Nearest(quad[3].tex_coord.y * static_cast<float>(height))};
    // Edges at the nearest whole pixels, so that a label drawn at its own size is copied texel for pixel.
    const int left = Nearest(topLeft.x);
    const int top = Nearest(topLeft.y);
    const SDL_Rect target{left, top, Nearest(bottomRight.x) - left, Nearest(bottomRight.y) - top};
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    // The tint stays on the texture: a turned quad's triangles take their colour from their vertices.
    SDL_RenderCopy(renderer, texture, &source, &target);
    return true;
}

bool SdlRendererBackend::SaveScreenshot(const std::string& path, std::string& error) {
    if (!lastPresented) {
        error = "nothing has been drawn yet";
        return false;
    }
    // The presented buffer may be gone after the swap, so the picture is drawn once more to read it.
    Render(*lastPresented);
    const glm::ivec2 size = OutputSize();
    std::vector<unsigned char> pixels(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), size.x * 4) != 0) {
        error = std::string("cannot read the picture back: ") + SDL_GetError();
        return false;
    }
    // The field is opaque; whatever alpha the surface kept is not part of the picture.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return SavePng(path, pixels, size.x, size.y, error);
}

}  // namespace engine
