#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/affine_2d.h"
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

struct DrawItem {
    enum class Kind { Triangles, Text };

    Kind kind = Kind::Triangles;
    SortKey key;
    // Triangles: a range of Vertices(), three per triangle. Text: an index into Texts().
    uint32_t first = 0;
    uint32_t count = 0;
};

// The frame's picture as draw commands in world units, with the camera that looks at them.
class DrawList {
public:
    void Clear();

    void SetView(const CameraView& cameraView) { view = cameraView; }
    const CameraView& View() const { return view; }

    // `triangles` are in local units, three vertices per triangle; `toWorld` places them.
    void AddTriangles(const SortKey& key, std::span<const Vertex> triangles, const Affine2D& toWorld = {});
    void AddText(const SortKey& key, TextItem text);

    // Back to front; items of one renderer keep the order they were added in.
    void Sort();

    const std::vector<DrawItem>& Items() const { return items; }
    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<TextItem>& Texts() const { return texts; }
    std::span<const Vertex> VerticesOf(const DrawItem& item) const;

private:
    CameraView view;
    std::vector<DrawItem> items;
    std::vector<Vertex> vertices;
    std::vector<TextItem> texts;
};

}  // namespace engine
