#include "engine/render/sprite_renderer.h"

namespace engine {

void SpriteRenderer::Draw(DrawList& list, const CameraView& view) {
    if (color.a <= 0.0f) return;
    Affine2D toWorld = LocalToWorld(view);
    if (flipX) toWorld.axisX = -toWorld.axisX;
    if (flipY) toWorld.axisY = -toWorld.axisY;
    // Culled before the mesh is looked at: most sprites are out of sight at any time.
    if (!list.InView(ShapeBounds(shape).Transformed(toWorld))) return;
    if (shape.kind == ShapeKind::Glow) {
        DrawGlow(list, toWorld);
        return;
    }
    RefreshMesh(CircleSegmentsFor(CurveRadius(shape) * toWorld.LargestScale() * view.PixelsPerUnit()));
    list.AddTriangles(Key(), mesh, toWorld, color, MeshShapeOf(shape.kind));
}

void SpriteRenderer::DrawGlow(DrawList& list, const Affine2D& toWorld) const {
    const glm::vec2 radii = shape.size * 0.5f;
    if (radii.x <= 0.0f || radii.y <= 0.0f) return;
    list.AddGlow(Key(), {toWorld.After({{0.0f, 0.0f}, {radii.x, 0.0f}, {0.0f, radii.y}}), color});
}

void SpriteRenderer::RefreshMesh(int segments) {
    if (meshShape == shape && meshSegments == segments) return;
    mesh.clear();
    TessellateShape(shape, colors::kWhite, mesh, segments);
    meshShape = shape;
    meshSegments = segments;
}

}  // namespace engine
