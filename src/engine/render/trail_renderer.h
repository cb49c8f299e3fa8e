#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/color.h"
#include "engine/render/renderer.h"

namespace engine {

// A ribbon along the path its object took over the last `lifetime` seconds of game time,
// `startWidth` and `startColor` at the object, narrowing and fading to the end values.
class TrailRenderer : public Renderer {
public:
    // Seconds a point of the path stays in the ribbon.
    float lifetime = 0.5f;
    float startWidth = 0.2f;
    float endWidth = 0.0f;
    Color startColor = colors::kWhite;
    Color endColor = colors::kClear;
    // A new point is kept once the object has moved this far from the last one.
    float minVertexDistance = 0.05f;
    // While false no new points are added; the ribbon still shrinks away.
    bool emitting = true;

    void Clear() { points.clear(); }
    int PointCount() const { return static_cast<int>(points.size()); }
    // Length of the ribbon in world units, from its oldest point to the object.
    float Length() const;

    void OnEnable() override;
    void Update() override;
    void Draw(DrawList& list, const CameraView& view) override;

private:
    struct Point {
        glm::vec2 position;
        double bornAt;
    };

    glm::vec2 Head() const;
    // Oldest first, the object last.
    void CollectPath(std::vector<Point>& path) const;
    void ForgetOldPoints(double now);

    // Oldest first. A vector rather than a queue: it holds a few dozen points, and keeps its
    // room as points come and go where a queue would take and free blocks as it moved along.
    std::vector<Point> points;
    std::vector<Point> path;
    std::vector<Vertex> scratch;
};

}  // namespace engine
