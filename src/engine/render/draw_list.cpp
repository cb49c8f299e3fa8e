/*
 * Collects a frame's triangles, texts and discs in arrays and keeps a small DrawItem for each
 * piece that points into them by index. SetView has to come before the triangles are added,
 * because whether an item covers the view is decided on adding it. Sort then reorders and drops
 * items only, so their indices stay valid. Clear empties the list for the next frame but keeps the
 * view.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <iterator>
#include <tuple>

namespace engine {

void DrawList::Clear() {
    items.clear();
    vertices.clear();
    discs.clear();
    textCount = 0;
}

void DrawList::SetView(const CameraView& cameraView) {
    view = cameraView;
    // Include can only grow a box, so both must start again from empty or they would still hold
    // the previous view.
    visibleArea = {};
    viewCornerBounds = {};
    // A cover that fits the view exactly still covers it, whatever rounding did to its corners.
    const glm::vec2 slack = 1e-3f / glm::max(view.screenSize, glm::vec2(1.0f));
    const std::array<glm::vec2, 4> corners{glm::vec2(0.0f, 0.0f), glm::vec2(1.0f, 0.0f), glm::vec2(1.0f, 1.0f),
                                           glm::vec2(0.0f, 1.0f)};
    for (size_t i = 0; i < corners.size(); ++i) {
        visibleArea.Include(glm::vec2(view.ViewportToWorld({corners[i], 0.0f})));
        // Points from the corner towards the middle: (0, 0) gives (1, 1) and (1, 0) gives (-1, 1).
        // Times the slack, this moves each corner a thousandth of a pixel inwards.
        const glm::vec2 inwards = 1.0f - corners[i] * 2.0f;
        viewCorners[i] = glm::vec2(view.ViewportToWorld({corners[i] + inwards * slack, 0.0f}));
        viewCornerBounds.Include(viewCorners[i]);
    }
}

void DrawList::AddTriangles(const SortKey& key, std::span<const Vertex> triangles, const Affine2D& toWorld,
                            const Color& tint, MeshShape shape) {
    if (triangles.size() < 3) return;
    const auto first = static_cast<uint32_t>(vertices.size());
    // Vertices of an unfinished last triangle are dropped: 8 vertices count as 6.
    const size_t whole = triangles.size() - triangles.size() % 3;
    bool opaque = true;
    Bounds2D bounds;
    // Written through a pointer into room made at once: the loop is the frame's busiest.
    vertices.resize(first + whole);
    Vertex* placed = vertices.data() + first;
    for (size_t i = 0; i < whole; ++i) {
        placed[i] = {toWorld.Apply(triangles[i].position), triangles[i].color * tint};
        // Tested after the tint, since a translucent tint makes opaque vertices translucent. One
        // such vertex is enough to clear the flag.
        opaque &= placed[i].color.a >= 1.0f;
        bounds.Include(placed[i].position);
    }
    AddPlaced(key, first, whole, opaque, false, bounds, shape);
}

void DrawList::AddShape(const SortKey& key, std::span<const glm::vec2> corners, const Affine2D& toWorld,
                        const Color& color, MeshShape shape) {
    if (corners.size() < 3) return;
    const auto first = static_cast<uint32_t>(vertices.size());
    const size_t whole = corners.size() - corners.size() % 3;
    Bounds2D bounds;
    vertices.resize(first + whole);
    Vertex* placed = vertices.data() + first;
    for (size_t i = 0; i < whole; ++i) {
        placed[i] = {toWorld.Apply(corners[i]), color};
        bounds.Include(placed[i].position);
    }
    AddPlaced(key, first, whole, color.a >= 1.0f, true, bounds, shape);
}

void DrawList::AddPlaced(const SortKey& key, uint32_t first, size_t count, bool opaque, bool oneColor,
                         const Bounds2D& bounds, MeshShape shape) {
    // The subspan runs from `first` to the end of the array, so the new vertices must be the last
    // ones in it. The corner test comes last because it costs the most.
    const bool covers = opaque && shape == MeshShape::Convex &&
                        CoversView(std::span<const Vertex>(vertices).subspan(first), bounds);
    items.push_back({DrawItem::Kind::Triangles, key, first, static_cast<uint32_t>(count), opaque, covers, oneColor,
                     static_cast<uint32_t>(items.size())});
}

std::span<Vertex> DrawList::Room(size_t count) {
    // The resize may move the array, which makes spans handed out earlier invalid. Nothing else
    // may add vertices until AddWritten, which cuts the array back to a length counted from
    // roomFirst.
    roomFirst = vertices.size();
    vertices.resize(roomFirst + count);
    return std::span<Vertex>(vertices).subspan(roomFirst);
}

void DrawList::AddWritten(const SortKey& key, size_t count) {
    const size_t whole = count - count % 3;
    // Comes before the early return, so that writing nothing still gives back the whole room.
    vertices.resize(roomFirst + whole);
    if (whole == 0) return;
    const auto written = std::span<const Vertex>(vertices).subspan(roomFirst);
    const bool opaque = std::ranges::all_of(written, [](const Vertex& vertex) { return vertex.color.a >= 1.0f; });
    // The outline is unknown and the colours are not compared here, so the item claims neither to
    // cover the view nor to have one colour.
    items.push_back({DrawItem::Kind::Triangles, key, static_cast<uint32_t>(roomFirst), static_cast<uint32_t>(whole),
                     opaque, false, false, static_cast<uint32_t>(items.size())});
}

bool DrawList::CoversView(std::span<const Vertex> triangles, const Bounds2D& bounds) const {
    // A cheap way out for most shapes: if the box does not hold the view's corners, the triangles
    // inside it cannot either.
    if (!(bounds.min.x <= viewCornerBounds.min.x && bounds.min.y <= viewCornerBounds.min.y &&
          bounds.max.x >= viewCornerBounds.max.x && bounds.max.y >= viewCornerBounds.max.y)) {
        return false;
    }
    // The area is convex, so holding the view's corners it holds the whole view.
    const auto inTriangle = [](glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        const auto side = [&](glm::vec2 from, glm::vec2 to) {
            // The cross product is positive when p lies left of the line from `from` to `to`,
            // negative when right of it and 0 when on it.
            return (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x);
        };
        const float ab = side(a, b), bc = side(b, c), ca = side(c, a);
        // Either sign will do as long as all three agree, because a mirroring placement reverses
        // the winding. Zero counts as inside, so a corner on the edge shared by two triangles is
        // not missed.
        return (ab >= 0.0f && bc >= 0.0f && ca >= 0.0f) || (ab <= 0.0f && bc <= 0.0f && ca <= 0.0f);
    };
    return std::ranges::all_of(viewCorners, [&](glm::vec2 corner) {
        // Each corner may lie in a different triangle; a rectangle made of two usually splits
        // them.
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            if (inTriangle(corner, triangles[i].position, triangles[i + 1].position, triangles[i + 2].position)) {
                return true;
            }
        }
        return false;
    });
}

void DrawList::AddOne(DrawItem::Kind kind, const SortKey& key, size_t index) {
    DrawItem item;
    item.kind = kind;
    item.key = key;
    item.first = static_cast<uint32_t>(index);
    item.count = 1;
    item.added = static_cast<uint32_t>(items.size());
    items.push_back(item);
}

void DrawList::AddText(const SortKey& key, const TextItem& text) {
    if (text.text.empty()) return;
    // The item takes textCount as its index before the count goes up below, so it points at the
    // entry about to be filled.
    AddOne(DrawItem::Kind::Text, key, textCount);
    if (textCount == texts.size()) texts.emplace_back();
    texts[textCount++] = text;
}

void DrawList::AddDisc(const SortKey& key, const DiscItem& disc) { AddRound(DrawItem::Kind::Disc, key, disc); }

void DrawList::AddGlow(const SortKey& key, const DiscItem& glow) { AddRound(DrawItem::Kind::Glow, key, glow); }

void DrawList::AddRound(DrawItem::Kind kind, const SortKey& key, const DiscItem& disc) {
    // A fully transparent disc or glow would show nothing, so it gets no item.
    if (disc.color.a <= 0.0f) return;
    AddOne(kind, key, discs.size());
    discs.push_back(disc);
}

// Belongs after all adding: `added` is taken from the number of items, which the erase lowers, so
// later items could repeat numbers already in use.
void DrawList::Sort() {
    // Sorting in place by key and arrival is stable without the buffer a stable sort allocates.
    std::ranges::sort(items, {}, [](const DrawItem& item) { return std::tie(item.key, item.added); });
    const auto lastCover = std::ranges::find_if(items.rbegin(), items.rend(), &DrawItem::coversView);
    // base() points one past the cover found from the back, so prev gives the cover itself, which
    // stays. With covers at 2 and 5, items 0 to 4 go.
    if (lastCover != items.rend()) items.erase(items.begin(), std::prev(lastCover.base()));
}

std::span<const Vertex> DrawList::VerticesOf(const DrawItem& item) const {
    // For the other kinds `first` is an index into Texts() or Discs() and would pick unrelated
    // vertices.
    if (item.kind != DrawItem::Kind::Triangles) return {};
    return std::span<const Vertex>(vertices).subspan(item.first, item.count);
}

}  // namespace engine
