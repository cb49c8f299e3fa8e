#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/render/draw_backend.h"
#include "engine/render/font_catalog.h"
#include "engine/render/text_texture_cache.h"
#include "platform/sdl/sdl_text_rasterizer.h"

namespace engine {

struct Affine2D;
struct DiscItem;
struct TextItem;
struct Vertex;

// Draws the frame's list with an SDL renderer: shapes as coloured triangles, discs and glows each
// as one tinted texture, text as textures made by SDL_ttf, one per label, written over when the
// label's look changes.
class SdlRendererBackend : public DrawBackend {
public:
    explicit SdlRendererBackend(SDL_Renderer* renderer, FontCatalog fonts = FontCatalog());
    ~SdlRendererBackend() override;
    SdlRendererBackend(const SdlRendererBackend&) = delete;
    SdlRendererBackend& operator=(const SdlRendererBackend&) = delete;

    void Draw(const DrawList& list) override;
    void Show() override;
    bool SaveScreenshot(const std::string& path, std::string& error) override;
    glm::ivec2 OutputSize() const override;
    bool Visible() const override;

    size_t CachedTextCount() const { return textCache.Size(); }

private:
    class TextureFactory : public TextTextureFactory {
    public:
        TextureFactory(SDL_Renderer* renderer, FontCatalog fonts);
        std::unique_ptr<TextTexture> Make(const TextLook& look) override;
        void Remake(std::unique_ptr<TextTexture>& texture, const TextLook& look) override;

    private:
        const std::vector<FontFace>& FontsFor(Script script);
        // A texture with room to spare holding `bitmap`; null, having said why, when SDL cannot make one.
        std::unique_ptr<TextTexture> MakeHolding(std::string_view text);

        SDL_Renderer* renderer;
        // The renderer's limit, or no limit.
        int largestTextureWidth;
        FontCatalog fonts;
        SdlTextRasterizer rasterizer;
        // Each new look's pixels, kept with their room for the next.
        TextBitmap bitmap;
        std::map<Script, std::vector<FontFace>> fontsByScript;
    };

    void Render(const DrawList& list);
    void AppendShape(std::span<const Vertex> vertices, const Affine2D& worldToPixels, bool oneColor);
    void FillIfRectangle(size_t first);
    void DrawText(const TextItem& text, const Affine2D& worldToPixels, float pixelsPerUnit);
    // A disc or a glow: `texture` tinted, over the disc's square.
    void DrawRound(SDL_Texture* texture, const DiscItem& disc, const Affine2D& worldToPixels);
    // `texture` from its top left to `farCorner` (in texture coordinates) over a rectangle of the
    // local units `toPixels` places.
    void DrawQuad(SDL_Texture* texture, const Affine2D& toPixels, glm::vec2 topLeft, glm::vec2 bottomRight,
                  glm::vec2 farCorner, SDL_Color tint);
    bool CopyIfUpright(SDL_Texture* texture, const SDL_Vertex (&quad)[4], SDL_Color tint);
    void FlushShapes();

    SDL_Renderer* renderer;
    bool software = false;
    TextureFactory textureFactory;
    TextTextureCache textCache;
    // Made once: one picture for every glow, one for every disc.
    SDL_Texture* glowTexture;
    SDL_Texture* discTexture;
    std::vector<SDL_Vertex> shapeBatch;
    SDL_BlendMode shapeBlend = SDL_BLENDMODE_BLEND;
    // Each vertex by its own index: without an index list, SDL's software renderer takes some
    // pairs of triangles for rectangles and fills the wrong ones (a square turned 45 degrees).
    std::vector<int> shapeIndices;
    // The list last presented; it lives until the next frame's list is built.
    const DrawList* lastPresented = nullptr;
};

}  // namespace engine
