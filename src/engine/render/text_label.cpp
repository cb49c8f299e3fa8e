/*
 * Queues the label's text under its identity by refilling one kept item, or nothing when it is
 * fully transparent or has no size.
 */
#include "engine/render/text_label.h"

namespace engine {

void TextLabel::Draw(DrawList& list, const CameraView& view) {
    if (color.a <= 0.0f || fontSize <= 0.0f) return;
    drawn.labelId = TextId();
    drawn.text = text;
    drawn.script = script;
    drawn.fontSize = fontSize;
    drawn.color = color;
    drawn.alignment = alignment;
    drawn.placement = LocalToWorld(view);
    list.AddText(Key(), drawn);
}

}  // namespace engine
