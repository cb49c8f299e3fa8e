/*
 * Records where the object has been and draws that path as a strip of triangles. Update drops
 * expired points and, while emitting, stores the head once it has moved far enough. Length and
 * Draw both work on a collected copy that ends at the live head while emitting, so the ribbon
 * reaches the object between stored points.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {

namespace {

// Unit vector a quarter turn to the left; zero for a direction too short to normalise, which would
// otherwise divide by almost nothing.
glm::vec2 LeftOf(glm::vec2 along) {
    const float length = glm::length(along);
    if (length <= 1e-6f) return {0.0f, 0.0f};
    return glm::vec2(-along.y, along.x) / length;
}

}  // namespace

glm::vec2 TrailRenderer::Head() const {
    const glm::vec3 position = transform().Position();
    return {position.x, position.y};
}

float TrailRenderer::Length() const {
    std::vector<Point> collected;
    CollectPath(collected);
    float length = 0.0f;
    for (size_t i = 1; i < collected.size(); ++i) {
        length += glm::distance(collected[i - 1].position, collected[i].position);
    }
    return length;
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // A trail switched back on starts where its object is, not where it was hidden.
    Clear();
}

void TrailRenderer::Update() {
    const double now = time().time;
    ForgetOldPoints(now);
    if (!emitting) return;
    const glm::vec2 head = Head();
    if (points.empty() || glm::distance(points.back().position, head) >= minVertexDistance) {
        points.push_back({head, now});
    }
}

void TrailRenderer::ForgetOldPoints(double now) {
    // Points are stored in order of birth, so everything before the first young one has expired.
    const auto young = std::ranges::find_if(points, [&](const Point& point) { return now - point.bornAt <= lifetime; });
    points.erase(points.begin(), young);
}

void TrailRenderer::CollectPath(std::vector<Point>& out) const {
    out.assign(points.begin(), points.end());
    // The head is added to the copy alone, born now, so it has age 0 and the start width and
    // colour.
    if (emitting && !out.empty()) out.push_back({Head(), time().time});
}

void TrailRenderer::Draw(DrawList& list, const CameraView& view) {
    CollectPath(path);
    // The head often sits on the newest point; a zero-length piece has no direction.
    if (path.size() >= 2 && glm::distance(path[path.size() - 2].position, path.back().position) < 1e-6f) {
        // Drops the stored point and keeps the head, which is the newer of the two.
        path.erase(path.end() - 2);
    }
    if (path.size() < 2 || lifetime <= 0.0f) return;
    const double now = time().time;
    const auto edge = [&](size_t i, float sign) {
        // Each point's normal looks along both neighbours, so neighbouring pieces share their edge.
        const glm::vec2 before = path[i > 0 ? i - 1 : i].position;
        const glm::vec2 after = path[i + 1 < path.size() ? i + 1 : i].position;
        // With a lifetime of 0.5, a point 0.25 seconds old has age 0.5; widths 0.2 to 0 then give
        // a half width of 0.05.
        const float age = std::clamp(static_cast<float>((now - path[i].bornAt) / lifetime), 0.0f, 1.0f);
        const float halfWidth = 0.5f * (startWidth + (endWidth - startWidth) * age);
        return Vertex{path[i].position + LeftOf(after - before) * (halfWidth * sign),
                      Color::Lerp(startColor, endColor, age)};
    };
    scratch.clear();
    for (size_t i = 1; i < path.size(); ++i) {
        const Vertex a = edge(i - 1, 1.0f);
        const Vertex b = edge(i - 1, -1.0f);
        const Vertex c = edge(i, 1.0f);
        const Vertex d = edge(i, -1.0f);
        // Two triangles share the diagonal from b to c and fill the quad between the two points.
        scratch.insert(scratch.end(), {a, b, c, c, b, d});
    }
    list.AddTriangles(Key(), scratch, SpaceToWorld(view));
}

}  // namespace engine
