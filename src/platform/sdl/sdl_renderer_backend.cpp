#include "platform/sdl/sdl_renderer_backend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "platform/sdl/sdl_render_png.h"

namespace engine {

namespace {

// Big enough for a title across a 4K screen, small enough for any texture limit.
constexpr int kLargestTextPixels = 512;

class SdlTextTexture : public TextTexture {
public:
    SdlTextTexture(SDL_Texture* texture, glm::ivec2 size) : texture(texture), size(size) {}
    ~SdlTextTexture() override { SDL_DestroyTexture(texture); }
    SdlTextTexture(const SdlTextTexture&) = delete;
    SdlTextTexture& operator=(const SdlTextTexture&) = delete;

    glm::ivec2 Size() const override { return size; }
    SDL_Texture* Texture() const { return texture; }

private:
    SDL_Texture* texture;
    glm::ivec2 size;
};

// Rounds half up, as lround does for these non-negative values, without a library call per channel.
Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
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

}  // namespace

std::unique_ptr<TextTexture> SdlRendererBackend::TextureFactory::Make(const TextLook& look) {
    const TextBitmap bitmap = rasterizer.Render(look.text, FontsFor(look.script), look.pixelSize,
                                                {look.r, look.g, look.b, 255});
    if (bitmap.Empty()) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height);
    if (!texture) {
        Log::Warning(std::string("render: cannot make a texture for \"") + look.text + "\": " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, bitmap.rgba.data(), bitmap.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return std::make_unique<SdlTextTexture>(texture, glm::ivec2(bitmap.width, bitmap.height));
}

const std::vector<FontFace>& SdlRendererBackend::TextureFactory::FontsFor(Script script) {
    auto found = fontsByScript.find(script);
    if (found == fontsByScript.end()) found = fontsByScript.emplace(script, fonts.FontsForScript(script)).first;
    return found->second;
}

SdlRendererBackend::SdlRendererBackend(SDL_Renderer* renderer, FontCatalog fonts)
    : renderer(renderer), textureFactory(renderer, std::move(fonts)), textCache(textureFactory) {}

// Textures go before the renderer that made them.
SdlRendererBackend::~SdlRendererBackend() {
    textCache.Clear();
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
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
    SDL_RenderClear(renderer);
    const glm::ivec2 output = OutputSize();
    const Affine2D worldToPixels = WorldToPixels(list.View(), output);
    const float pixelsPerUnit = static_cast<float>(output.y) / (2.0f * std::max(list.View().orthographicSize, 1e-6f));
    for (const DrawItem& item : list.Items()) {
        if (item.kind == DrawItem::Kind::Text) {
            FlushShapes();
            DrawText(list.Texts()[item.first], worldToPixels, pixelsPerUnit);
            continue;
        }
        // Neighbouring vertices mostly share a colour; it is converted once for them.
        Color lastColor = colors::kClear;
        SDL_Color converted = ToSdl(lastColor);
        for (const Vertex& vertex : list.VerticesOf(item)) {
            if (!(vertex.color == lastColor)) {
                lastColor = vertex.color;
                converted = ToSdl(lastColor);
            }
            shapeBatch.push_back({ToPoint(worldToPixels.Apply(vertex.position)), converted, {0.0f, 0.0f}});
        }
    }
    FlushShapes();
}

void SdlRendererBackend::FlushShapes() {
    if (shapeBatch.empty()) return;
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
    const Affine2D toPixels = worldToPixels.After(text.placement);
    const SDL_Color tint{255, 255, 255, color.a};
    const auto corner = [&](float x, float y, float u, float v) {
        return SDL_Vertex{ToPoint(toPixels.Apply({x, y})), tint, {u, v}};
    };
    const float top = size.y * 0.5f;
    const SDL_Vertex quad[4] = {corner(left, top, 0.0f, 0.0f), corner(left + size.x, top, 1.0f, 0.0f),
                                corner(left, -top, 0.0f, 1.0f), corner(left + size.x, -top, 1.0f, 1.0f)};
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    SDL_RenderGeometry(renderer, texture->Texture(), quad, 4, indices, 6);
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
