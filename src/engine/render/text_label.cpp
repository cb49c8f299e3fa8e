#include "engine/render/text_label.h"

namespace engine {

void TextLabel::Draw(DrawList& list, const CameraView& view) {
    if (color.a <= 0.0f || fontSize <= 0.0f) return;
    list.AddText(Key(), {TextId(), text, script, fontSize, color, alignment, LocalToWorld(view)});
}

}  // namespace engine
