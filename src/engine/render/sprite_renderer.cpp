#include "engine/render/sprite_renderer.h"

namespace engine {

void SpriteRenderer::Draw(DrawList& list, const CameraView& view) {
    if (color.a <= 0.0f) return;
    scratch.clear();
    TessellateShape(shape, color, scratch);
    Affine2D toWorld = LocalToWorld(view);
    if (flipX) toWorld.axisX = -toWorld.axisX;
    if (flipY) toWorld.axisY = -toWorld.axisY;
    list.AddTriangles(Key(), scratch, toWorld);
}

}  // namespace engine
