#include "engine/render/draw_list.h"

#include <algorithm>

namespace engine {

void DrawList::Clear() {
    items.clear();
    vertices.clear();
    texts.clear();
}

void DrawList::AddTriangles(const SortKey& key, std::span<const Vertex> triangles, const Affine2D& toWorld) {
    if (triangles.size() < 3) return;
    const auto first = static_cast<uint32_t>(vertices.size());
    const size_t whole = triangles.size() - triangles.size() % 3;
    for (size_t i = 0; i < whole; ++i) {
        vertices.push_back({toWorld.Apply(triangles[i].position), triangles[i].color});
    }
    items.push_back({DrawItem::Kind::Triangles, key, first, static_cast<uint32_t>(whole)});
}

void DrawList::AddText(const SortKey& key, TextItem text) {
    if (text.text.empty()) return;
    items.push_back({DrawItem::Kind::Text, key, static_cast<uint32_t>(texts.size()), 1});
    texts.push_back(std::move(text));
}

void DrawList::Sort() {
    std::ranges::stable_sort(items, {}, &DrawItem::key);
}

std::span<const Vertex> DrawList::VerticesOf(const DrawItem& item) const {
    if (item.kind != DrawItem::Kind::Triangles) return {};
    return std::span<const Vertex>(vertices).subspan(item.first, item.count);
}

}  // namespace engine
