#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "content/menus/menu_style.h"
#include "engine/core/object_handle.h"
#include "engine/render/color.h"
#include "engine/render/shape_mesh.h"
#include "ui/menu_page.h"

namespace engine {
class GameObject;
class Scene;
class SpriteRenderer;
class TextLabel;
}  // namespace engine
class TranslateThis;

// The few pieces every menu screen is built from.
namespace menu_builders {

// Buttons live on their own physics layer: the pointer searches only it, and nothing collides with it.
inline constexpr int kButtonLayer = 5;

engine::ShapeSpec Shape(engine::ShapeKind kind, glm::vec2 size);
engine::ShapeSpec Rounded(glm::vec2 size, float corner = menu_style::kCorner);

engine::GameObject& Node(engine::Scene& scene, const char* name, engine::GameObject& parent, glm::vec2 at = {});
engine::SpriteRenderer& Paint(engine::GameObject& object, engine::ShapeSpec shape, engine::Color color, int order);
engine::GameObject& Sprite(engine::Scene& scene, const char* name, engine::GameObject& parent, glm::vec2 at,
                           engine::ShapeSpec shape, engine::Color color, int order, float turnDegrees = 0.0f);
// A plain rectangle over the whole view, whatever the window's shape.
engine::GameObject& FullScreenLayer(engine::Scene& scene, const char* name, engine::GameObject& parent,
                                    engine::Color color, int order);
// A line of text kept within `maxWidth`.
engine::TextLabel& Text(engine::Scene& scene, engine::GameObject& parent, glm::vec2 at, std::string text, float size,
                        engine::Color color, float maxWidth);

using Icon = MenuIcon;
void DrawIcon(engine::Scene& scene, engine::GameObject& parent, Icon icon, glm::vec2 at, float size,
              engine::Color color);

// One menu screen: its root, and the TranslateThis that keeps its words in the saved language.
struct Page {
    engine::Scene& scene;
    engine::GameObject& root;
    TranslateThis& words;
};
Page NewPage(engine::Scene& scene, const char* name, engine::GameObject& parent);
// A label showing a word key of the table; its text comes in the first frame the page is shown.
engine::TextLabel& Word(Page& page, engine::GameObject& parent, std::string_view key, glm::vec2 at, float size,
                        float maxWidth, engine::Color color = menu_style::kText);
void Title(Page& page, std::string_view key);

struct ButtonLook {
    // Part of the name table of the pointer routing, or a plain name for an entry that is not pressed.
    const char* name;
    std::string_view word = {};
    Icon icon = Icon::None;
    glm::vec2 size = menu_style::kButtonSize;
    bool pressable = true;
    // Its action starts no transition, so its highlight flashes on request instead.
    bool special = false;
    // Room kept free at the right end for a control of the entry's own.
    float rightSpace = 0.0f;
};

// Named as the pointer routing's table says, tagged "Button", on the button layer, with a box
// the size of its picture.
void MakePressable(engine::GameObject& object, glm::vec2 size);

// A selectable entry: its highlight as first child (hidden; shown by the navigation for the
// selected entry), then its picture, icon and word.
engine::GameObject& Entry(Page& page, engine::GameObject& parent, const ButtonLook& look, glm::vec2 at);
// An entry that is a row of its own parts rather than one button: the highlight and the face.
engine::GameObject& Row(Page& page, engine::GameObject& parent, const char* name, glm::vec2 size, glm::vec2 at);

// A left (side -1) or right (+1) arrow button, with the lit copy the arrow highlight shows.
struct Arrow {
    engine::GameObject& button;
    engine::GameObject& lit;
};
// A round arrow pointing to its side: left (-1) or right (+1).
engine::GameObject& ArrowPicture(engine::Scene& scene, engine::GameObject& parent, const char* name, float side,
                                 glm::vec2 at, engine::Color disc, engine::Color arrow, int order);
// A lit arrow on its own, for arrows that only light up.
engine::GameObject& LitArrow(engine::Scene& scene, engine::GameObject& parent, float side, glm::vec2 at);
Arrow ArrowButton(Page& page, engine::GameObject& parent, const char* name, float side, glm::vec2 at);

// An on-off switch at the right end of an entry, off; the returned lit half shows it on.
engine::ObjectHandle OnOffSwitch(engine::Scene& scene, engine::GameObject& entry);

}  // namespace menu_builders
