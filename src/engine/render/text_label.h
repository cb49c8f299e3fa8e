#pragma once

#include <string>
#include <utility>

#include "engine/core/object_handle.h"
#include "engine/render/color.h"
#include "engine/render/font_catalog.h"
#include "engine/render/renderer.h"
#include "engine/render/text_alignment.h"

namespace engine {

// One line of UTF-8 text at its object's position, vertically centred there.
class TextLabel : public Renderer {
public:
    TextLabel() = default;
    explicit TextLabel(std::string text, float fontSize = 1.0f) : text(std::move(text)), fontSize(fontSize) {}

    std::string text;
    // Line height in world units, before the object's scale.
    float fontSize = 1.0f;
    Color color = colors::kWhite;
    TextAlignment alignment = TextAlignment::Center;
    // Picks the fonts, so that each language gets its own glyph forms.
    Script script = Script::Latin;

    void Draw(DrawList& list, const CameraView& view) override;

private:
    // Filled in place each frame, so that the text is copied into memory it already has.
    TextItem drawn;
};

// Sets the text of the label a reference names; nothing when its object is gone.
inline void SetText(const ComponentRef<TextLabel>& label, std::string text) {
    if (TextLabel* shown = label.Get()) shown->text = std::move(text);
}

}  // namespace engine
