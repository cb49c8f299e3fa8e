/*
 * Builds the panel that shows which inputs fwump, with one picture for the default keys and one
 * for a custom binding in the same place. The pictures, the label of the custom cap and the
 * switches of both entries are stored in the context's parts, through which they can be changed
 * later. The entries Button_Custom and Button_Default must exist before this runs, because they
 * are looked up by name and dereferenced at once.
 */
#include <string>

#include "content/menus/menu_screens.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/text_label.h"
#include "ui/menus_manager.h"

namespace {

using engine::GameObject;
using namespace menu_builders;
namespace st = menu_style;

constexpr glm::vec2 kPanelAt{0.0f, 3.2f};
constexpr glm::vec2 kPanelSize{7.8f, 2.9f};
constexpr float kCapHeight = 0.8f;

// A key cap with its name on it.
engine::TextLabel& Cap(engine::Scene& scene, GameObject& parent, glm::vec2 at, float width, std::string name,
                       float size) {
    // The edge is the same shape set 0.06 lower and one order behind, so only a thin rim shows
    // below the cap.
    GameObject& cap = Sprite(scene, "Cap", parent, at, Rounded({width, kCapHeight}, 0.18f), st::kButton, st::kButtonOrder);
    Sprite(scene, "CapEdge", cap, {0.0f, -0.06f}, Rounded({width, kCapHeight}, 0.18f), st::kButtonEdge,
           st::kButtonOrder - 1);
    // Leaves 0.1 free on either side of the name; a longer name is shrunk to fit.
    return Text(scene, cap, {}, std::move(name), size, st::kText, width - 0.2f);
}

// The keys that fwump by default, each a cap: Space, Return, a click and gamepad A.
GameObject& DefaultPicture(engine::Scene& scene, GameObject& panel) {
    GameObject& picture = Node(scene, "DefaultControls", panel);
    Text(scene, picture, {0.0f, 0.8f}, "FWUMP", 0.42f, st::kDimText, 6.0f);
    // The row runs from -3.55 to 3.6 inside a panel reaching 3.9 to each side, so a wider cap
    // means moving its neighbours.
    Cap(scene, picture, {-2.45f, -0.35f}, 2.2f, "SPACE", 0.34f);
    Cap(scene, picture, {-0.05f, -0.35f}, 2.2f, "RETURN", 0.34f);
    Cap(scene, picture, {1.95f, -0.35f}, 1.4f, "CLICK", 0.3f);
    GameObject& pad = Sprite(scene, "PadA", picture, {3.2f, -0.35f}, Shape(engine::ShapeKind::Circle, {0.8f, 0.8f}),
                             st::kAccent, st::kButtonOrder);
    Text(scene, pad, {}, "A", 0.42f, st::kBackdrop, 0.6f).sortingOrder = st::kTextOrder;
    return picture;
}

// The one bound input, named on a wide cap the custom binding writes.
GameObject& CustomPicture(ScreenContext& context, GameObject& panel) {
    GameObject& picture = Node(context.scene, "CustomControls", panel);
    Text(context.scene, picture, {0.0f, 0.8f}, "FWUMP", 0.42f, st::kDimText, 6.0f);
    // The cap starts without text, and its label is kept so that the name can be written later.
    // Names wider than 6.4 shrink.
    context.parts.bindingLabel = &Cap(context.scene, picture, {0.0f, -0.35f}, 6.6f, "", 0.42f);
    context.parts.bindingLabel->color = st::kWarm;
    return picture;
}

}  // namespace

void BuildControlsPictures(ScreenContext& context, Page& page) {
    GameObject& panel = Sprite(context.scene, "ControlsPanel", page.root, kPanelAt, Rounded(kPanelSize), st::kPanel,
                               st::kPanelOrder);
    context.parts.defaultControls = DefaultPicture(context.scene, panel).Handle();
    GameObject& custom = CustomPicture(context, panel);
    // Both pictures fill the same spot, so one has to be hidden; the default one shows first.
    custom.SetActive(false);
    context.parts.customControls = custom.Handle();
    const auto entry = [&](const char* name) -> GameObject& {
        return *context.menus.EntryButton(NavigatedMenu::Controls, name).Get();
    };
    context.parts.customOn = OnOffSwitch(context.scene, entry("Button_Custom"));
    context.parts.defaultOn = OnOffSwitch(context.scene, entry("Button_Default"));
}
