#include "engine/render/draw_list.h"

#include <algorithm>

namespace engine {

void DrawList::Clear() {
    items.clear();
    vertices.clear();
    textCount = 0;
}

void DrawList::SetView(const CameraView& cameraView) {
    view = cameraView;
    visibleArea = {};
    for (const glm::vec2 corner : {glm::vec2(0.0f, 0.0f), glm::vec2(1.0f, 0.0f), glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 1.0f)}) {
        visibleArea.Include(glm::vec2(view.ViewportToWorld({corner, 0.0f})));
    }
}

void DrawList::AddTriangles(const SortKey& key, std::span<const Vertex> triangles, const Affine2D& toWorld,
                            const Color& tint) {
    if (triangles.size() < 3) return;
    const auto first = static_cast<uint32_t>(vertices.size());
    const size_t whole = triangles.size() - triangles.size() % 3;
    for (size_t i = 0; i < whole; ++i) {
        vertices.push_back({toWorld.Apply(triangles[i].position), triangles[i].color * tint});
    }
    items.push_back({DrawItem::Kind::Triangles, key, first, static_cast<uint32_t>(whole)});
}

void DrawList::AddText(const SortKey& key, const TextItem& text) {
    if (text.text.empty()) return;
    items.push_back({DrawItem::Kind::Text, key, static_cast<uint32_t>(textCount), 1});
    if (textCount == texts.size()) texts.emplace_back();
    texts[textCount++] = text;
}

void DrawList::Sort() {
    std::ranges::stable_sort(items, {}, &DrawItem::key);
}

std::span<const Vertex> DrawList::VerticesOf(const DrawItem& item) const {
    if (item.kind != DrawItem::Kind::Triangles) return {};
    return std::span<const Vertex>(vertices).subspan(item.first, item.count);
}

}  // namespace engine
