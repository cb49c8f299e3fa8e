#include "engine/render/sprite_renderer.h"

namespace engine {

void SpriteRenderer::Draw(DrawList& list, const CameraView& view) {
    if (color.a <= 0.0f) return;
    Affine2D toWorld = LocalToWorld(view);
    if (flipX) toWorld.axisX = -toWorld.axisX;
    if (flipY) toWorld.axisY = -toWorld.axisY;
    RefreshMesh(CircleSegmentsFor(CurveRadius(shape) * toWorld.LargestScale() * view.PixelsPerUnit()));
    if (mesh.empty()) return;
    if (!list.InView(meshBounds.Transformed(toWorld))) return;
    list.AddTriangles(Key(), mesh, toWorld, color, MeshShapeOf(shape.kind));
}

void SpriteRenderer::RefreshMesh(int segments) {
    if (meshShape == shape && meshSegments == segments) return;
    mesh.clear();
    TessellateShape(shape, colors::kWhite, mesh, segments);
    meshBounds = {};
    for (const Vertex& vertex : mesh) meshBounds.Include(vertex.position);
    meshShape = shape;
    meshSegments = segments;
}

}  // namespace engine
