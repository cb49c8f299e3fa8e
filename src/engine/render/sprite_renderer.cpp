#include "engine/render/sprite_renderer.h"

namespace engine {

void SpriteRenderer::Draw(DrawList& list, const CameraView& view) {
    if (color.a <= 0.0f) return;
    Affine2D toWorld = LocalToWorld(view);
    if (flipX) toWorld.axisX = -toWorld.axisX;
    if (flipY) toWorld.axisY = -toWorld.axisY;
    if (shape.kind == ShapeKind::Glow) {
        DrawGlow(list, toWorld);
        return;
    }
    RefreshMesh(CircleSegmentsFor(CurveRadius(shape) * toWorld.LargestScale() * view.PixelsPerUnit()));
    if (mesh.empty()) return;
    if (!list.InView(meshBounds.Transformed(toWorld))) return;
    list.AddTriangles(Key(), mesh, toWorld, color, MeshShapeOf(shape.kind));
}

void SpriteRenderer::DrawGlow(DrawList& list, const Affine2D& toWorld) const {
    const glm::vec2 radii = shape.size * 0.5f;
    if (radii.x <= 0.0f || radii.y <= 0.0f) return;
    const Affine2D placement = toWorld.After({{0.0f, 0.0f}, {radii.x, 0.0f}, {0.0f, radii.y}});
    if (!list.InView(Bounds2D{glm::vec2(-1.0f), glm::vec2(1.0f)}.Transformed(placement))) return;
    list.AddGlow(Key(), {placement, color});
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
