#pragma once

#include <utility>
#include <vector>

#include "engine/render/bounds_2d.h"
#include "engine/render/color.h"
#include "engine/render/renderer.h"
#include "engine/render/shape_mesh.h"

namespace engine {

// A procedural shape in one colour, scaled, turned and placed by its object's transform.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(ShapeSpec shape, Color color = colors::kWhite) : color(color), shape(std::move(shape)) {}

    // What a sprite out of view is culled by comes first, so that culling it reads little of it.
    Color color = colors::kWhite;
    bool flipX = false;
    bool flipY = false;

private:
    // The segments of the mesh, 0 until one is made: with the fields culling reads, not the mesh.
    int meshSegments = 0;

public:
    ShapeSpec shape;

    void Draw(DrawList& list, const CameraView& view) override;

private:
    // A glow or a disc over the shape's size.
    void DrawRound(DrawList& list, const Affine2D& toWorld, DrawItem::Kind kind) const;
    // Tessellates the shape again only when it or the segments its size on screen asks for changed.
    void RefreshMesh(int segments);

    // The corners of the shape's triangles, drawn in `color` (a glow is drawn whole).
    std::vector<glm::vec2> mesh;
    ShapeSpec meshShape;
};

}  // namespace engine
