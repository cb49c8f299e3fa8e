#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/affine_2d.h"
#include "engine/render/bounds_2d.h"
#include "engine/render/camera_view.h"
#include "engine/render/color.h"
#include "engine/render/font_catalog.h"
#include "engine/render/text_alignment.h"

namespace engine {

struct Vertex {
    glm::vec2 position{0.0f};
    Color color;
};

// Back to front: sorting layer, then order in layer, then the renderer's creation.
struct SortKey {
    int layer = 0;
    int order = 0;
    uint64_t sequence = 0;

    auto operator<=>(const SortKey&) const = default;
};

// One line of text. The label's local units map to the world through `placement`;
// `fontSize` is the line height in those units.
struct TextItem {
    uint64_t labelId = 0;
    std::string text;
    Script script = Script::Latin;
    float fontSize = 1.0f;
    Color color;
    TextAlignment alignment = TextAlignment::Center;
    Affine2D placement;
};

// The disc of radius 1 around the origin, placed in the world by `placement`: solid in the
// colour, or for a glow fading from it to nothing at the rim as GlowAlphaAt says.
struct DiscItem {
    Affine2D placement;
    Color color;
};

// A disc is drawn whole only up to this radius on screen, in pixels; larger ones are triangles.
// A backend's picture of the disc twice this across is then never magnified.
inline constexpr float kLargestDiscRadiusPixels = 64.0f;

struct DrawItem {
    enum class Kind { Triangles, Text, Disc, Glow };

    Kind kind = Kind::Triangles;
    SortKey key;
    // Triangles: a range of Vertices(), three per triangle. Text: an index into Texts(); disc, glow: into Discs().
    uint32_t first = 0;
    uint32_t count = 0;
    // Triangles whose every vertex is fully opaque: they need no blending with what is below.
    bool opaque = false;
    // Opaque and over the whole view, so nothing sorted behind it can be seen.
    bool coversView = false;
    // Triangles whose vertices all have the first one's colour.
    bool oneColor = false;
    // Its place among the items as they were added: what keeps a renderer's items in order.
    uint32_t added = 0;
};

// What a renderer knows of the outline of the triangles it adds.
enum class MeshShape {
    Any,
    Convex,  // together one convex area, without holes
};

// The frame's picture as draw commands in world units, with the camera that looks at them.
class DrawList {
public:
    void Clear();

    void SetView(const CameraView& cameraView);
    const CameraView& View() const { return view; }
    // Whether anything inside these world bounds can be seen; renderers skip what cannot.
    bool InView(const Bounds2D& worldBounds) const { return visibleArea.Overlaps(worldBounds); }

    // `triangles` are in local units, three vertices per triangle; `toWorld` places them, and each
    // vertex's colour is multiplied by `tint`.
    void AddTriangles(const SortKey& key, std::span<const Vertex> triangles, const Affine2D& toWorld = {},
                      const Color& tint = colors::kWhite, MeshShape shape = MeshShape::Any);
    // The same for triangles of one colour, given by their corners alone.
    void AddShape(const SortKey& key, std::span<const glm::vec2> corners, const Affine2D& toWorld, const Color& color,
                  MeshShape shape);
    // Room for `count` more vertices at the end of Vertices(), for a renderer that writes its
    // triangles in world units in place rather than in a copy of its own; AddWritten then makes
    // the first `count` of them one item and gives back the rest.
    std::span<Vertex> Room(size_t count);
    void AddWritten(const SortKey& key, size_t count);
    void AddText(const SortKey& key, const TextItem& text);
    // Drawn whole by the backend rather than as triangles: a round edge takes many of them, and
    // a smooth falloff hundreds.
    void AddDisc(const SortKey& key, const DiscItem& disc);
    void AddGlow(const SortKey& key, const DiscItem& glow);

    // Back to front; items of one renderer keep the order they were added in. Items behind the
    // last one that covers the view are left out: nobody could see them.
    void Sort();

    // What is drawn, back to front, once sorted.
    const std::vector<DrawItem>& Items() const { return items; }
    const std::vector<Vertex>& Vertices() const { return vertices; }
    std::span<const TextItem> Texts() const { return std::span<const TextItem>(texts).first(textCount); }
    std::span<const Vertex> VerticesOf(const DrawItem& item) const;
    const std::vector<DiscItem>& Discs() const { return discs; }

private:
    // An item standing for one entry of Texts() or Discs().
    void AddOne(DrawItem::Kind kind, const SortKey& key, size_t index);
    void AddRound(DrawItem::Kind kind, const SortKey& key, const DiscItem& disc);
    // The item for the `count` vertices placed from `first`, whose box is `bounds`.
    void AddPlaced(const SortKey& key, uint32_t first, size_t count, bool opaque, bool oneColor,
                   const Bounds2D& bounds, MeshShape shape);
    bool CoversView(std::span<const Vertex> triangles, const Bounds2D& bounds) const;

    CameraView view;
    Bounds2D visibleArea;
    // The view's corners, a hair inside it.
    std::array<glm::vec2, 4> viewCorners{};
    Bounds2D viewCornerBounds;
    std::vector<DrawItem> items;
    std::vector<Vertex> vertices;
    std::vector<DiscItem> discs;
    // Where the last Room began.
    size_t roomFirst = 0;
    // Kept across frames, only `textCount` of them in use, so that their strings keep their memory.
    std::vector<TextItem> texts;
    size_t textCount = 0;
};

}  // namespace engine
