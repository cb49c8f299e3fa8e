#include "engine/render/sprite_renderer.h"

namespace engine {

void SpriteRenderer::Draw(DrawList& list, const CameraView& view) {
    if (color.a <= 0.0f) return;
    Affine2D toWorld = LocalToWorld(view);
    if (flipX) toWorld.axisX = -toWorld.axisX;
    if (flipY) toWorld.axisY = -toWorld.axisY;
    // Most sprites are out of sight at any time: they are culled before their mesh is refreshed,
    // unless they have none yet (made now, coming into sight later allocates nothing).
    const bool seen = list.InView(ShapeBounds(shape).Transformed(toWorld));
    if (shape.kind == ShapeKind::Glow) {
        if (seen) DrawRound(list, toWorld, DrawItem::Kind::Glow);
        return;
    }
    const float curvePixels = CurveRadius(shape) * toWorld.LargestScale() * view.PixelsPerUnit();
    // A small circle is a disc the backend draws whole, cheaper than the triangles of its edge.
    if (shape.kind == ShapeKind::Circle && curvePixels <= kLargestDiscRadiusPixels) {
        if (seen) DrawRound(list, toWorld, DrawItem::Kind::Disc);
        return;
    }
    if (!seen && meshSegments > 0) return;
    RefreshMesh(CircleSegmentsFor(curvePixels));
    if (seen) list.AddShape(Key(), mesh, toWorld, color, MeshShapeOf(shape.kind));
}

void SpriteRenderer::DrawRound(DrawList& list, const Affine2D& toWorld, DrawItem::Kind kind) const {
    const glm::vec2 radii = shape.size * 0.5f;
    if (radii.x <= 0.0f || radii.y <= 0.0f) return;
    const DiscItem disc{toWorld.After({{0.0f, 0.0f}, {radii.x, 0.0f}, {0.0f, radii.y}}), color};
    if (kind == DrawItem::Kind::Glow) {
        list.AddGlow(Key(), disc);
    } else {
        list.AddDisc(Key(), disc);
    }
}

void SpriteRenderer::RefreshMesh(int segments) {
    if (meshShape == shape && meshSegments == segments) return;
    RetessellateCorners(shape, mesh, segments);
    meshShape = shape;
    meshSegments = segments;
}

}  // namespace engine
