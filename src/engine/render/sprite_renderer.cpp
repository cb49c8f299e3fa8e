#include "engine/render/sprite_renderer.h"

namespace engine {

void SpriteRenderer::Draw(DrawList& list, const CameraView& view) {
    if (color.a <= 0.0f) return;
    RefreshMesh();
    if (mesh.empty()) return;
    Affine2D toWorld = LocalToWorld(view);
    if (flipX) toWorld.axisX = -toWorld.axisX;
    if (flipY) toWorld.axisY = -toWorld.axisY;
    if (!list.InView(meshBounds.Transformed(toWorld))) return;
    list.AddTriangles(Key(), mesh, toWorld, color);
}

void SpriteRenderer::RefreshMesh() {
    if (meshShape == shape) return;
    mesh.clear();
    TessellateShape(shape, colors::kWhite, mesh);
    meshBounds = {};
    for (const Vertex& vertex : mesh) meshBounds.Include(vertex.position);
    meshShape = shape;
}

}  // namespace engine
