/*
 * Builds the menus' objects from flat shapes and labels. Node makes an empty child, Paint gives an
 * object a shape, and Sprite does both; icons, switches, arrows and entries are put together from
 * these, layered by their sorting orders. A Page carries the scene, its root object and the root's
 * TranslateThis, with which Word registers each label under its key. Highlights, lit arrows and
 * the on side of switches are created inactive, to be shown by activating a single object.
 */
#include "content/menus/menu_builders.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "content/menus/menu_behaviours.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "presentation/fill_view.h"
#include "ui/button_highlight.h"
#include "ui/if_touch_screen_dont_highlight.h"
#include "ui/translate_this.h"

namespace menu_builders {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::ShapeKind;
namespace st = menu_style;

engine::ShapeSpec RingShape(glm::vec2 size, float thickness) {
    engine::ShapeSpec ring = Shape(ShapeKind::Ring, size);
    ring.thickness = thickness;
    return ring;
}

engine::ShapeSpec Polygon(std::vector<glm::vec2> points) {
    engine::ShapeSpec polygon;
    polygon.kind = ShapeKind::Polygon;
    polygon.points = std::move(points);
    return polygon;
}

// On touch screens the marker means nothing until a controller is picked up.
void Marker(Scene& scene, GameObject& highlight, const char* name, glm::vec2 at, engine::ShapeSpec shape,
            float turnDegrees) {
    GameObject& part = Sprite(scene, name, highlight, at, std::move(shape), st::kSelection, st::kMarkerOrder, turnDegrees);
    part.AddComponent<IfTouchScreenDontHighlight>();
}

// The frame and side chevrons that show where the keyboard selection is, and the flash that
// the button highlight draws while the transition the entry started runs.
void Highlight(Scene& scene, GameObject& entry, glm::vec2 size, bool special) {
    // The flash is painted on the highlight object itself, with the frame and chevrons as its
    // children, so activating this one object shows them together.
    GameObject& highlight = Node(scene, "Highlight", entry);
    Paint(highlight, Rounded(size), st::kFlash, st::kFlashOrder);
    highlight.AddComponent<ButtonHighlight>().specialClickable = special;
    // Doubled because the frame sticks out on both sides. Its corner radius grows by a single
    // edge, which keeps its curve parallel to the entry's.
    const float grow = 2.0f * st::kSelectionEdge;
    Marker(scene, highlight, "Frame", {}, Rounded(size + glm::vec2(grow), st::kCorner + st::kSelectionEdge), 0.0f);
    // Places the centre of a chevron 0.42 beyond the side: an entry 6 wide has them at 3.42 and
    // -3.42.
    const float chevronX = size.x * 0.5f + 0.42f;
    for (const float side : {-1.0f, 1.0f}) {
        // Triangles point up: turned to point inwards at the entry.
        Marker(scene, highlight, "Chevron", {side * chevronX, 0.0f}, Shape(ShapeKind::Triangle, {0.42f, 0.34f}),
               side * 90.0f);
    }
    highlight.SetActive(false);
}

void Face(Scene& scene, GameObject& button, glm::vec2 size) {
    // The full shape in the edge colour lies behind a smaller face, and what sticks out around the
    // face is the border. The face loses one edge on each side and the same from its corner
    // radius, so the border is equally wide all round.
    Paint(button, Rounded(size), st::kButtonEdge, st::kButtonOrder - 2);
    Sprite(scene, "Face", button, {}, Rounded(size - glm::vec2(2.0f * st::kEdge), st::kCorner - st::kEdge), st::kButton,
           st::kButtonOrder);
}

}  // namespace

// Sets only kind and size; thickness, corner radius and points keep their defaults until the
// caller fills them in.
engine::ShapeSpec Shape(ShapeKind kind, glm::vec2 size) {
    engine::ShapeSpec shape;
    shape.kind = kind;
    shape.size = size;
    return shape;
}

engine::ShapeSpec Rounded(glm::vec2 size, float corner) {
    engine::ShapeSpec shape = Shape(ShapeKind::RoundedRectangle, size);
    shape.cornerRadius = corner;
    return shape;
}

GameObject& Node(Scene& scene, const char* name, GameObject& parent, glm::vec2 at) {
    GameObject& node = scene.CreateObject(name, &parent);
    node.transform.localPosition = {at, 0.0f};
    return node;
}

engine::SpriteRenderer& Paint(GameObject& object, engine::ShapeSpec shape, Color color, int order) {
    auto& sprite = object.AddComponent<engine::SpriteRenderer>(std::move(shape), color);
    sprite.sortingOrder = order;
    return sprite;
}

GameObject& Sprite(Scene& scene, const char* name, GameObject& parent, glm::vec2 at, engine::ShapeSpec shape,
                   Color color, int order, float turnDegrees) {
    GameObject& object = Node(scene, name, parent, at);
    if (turnDegrees != 0.0f) object.transform.SetLocalEulerZ(turnDegrees);
    Paint(object, std::move(shape), color, order);
    return object;
}

GameObject& FullScreenLayer(Scene& scene, const char* name, GameObject& parent, Color color, int order) {
    GameObject& layer = Sprite(scene, name, parent, {}, Shape(engine::ShapeKind::Rectangle, st::kFullScreen), color, order);
    // The rectangle and its FillView take the same size and have to be changed together.
    layer.AddComponent<FillView>().size = st::kFullScreen;
    return layer;
}

engine::TextLabel& Text(Scene& scene, GameObject& parent, glm::vec2 at, std::string text, float size, Color color,
                        float maxWidth) {
    // The label gets an object of its own because FitLabelWidth overwrites the scale of the object
    // the label sits on. On the parent, a long text would shrink the whole button.
    GameObject& object = Node(scene, "Label", parent, at);
    auto& label = object.AddComponent<engine::TextLabel>(std::move(text), size);
    label.color = color;
    label.sortingOrder = st::kTextOrder;
    auto& fit = object.AddComponent<FitLabelWidth>();
    fit.label = &label;
    fit.maxWidth = maxWidth;
    return label;
}

void DrawIcon(Scene& scene, GameObject& parent, Icon icon, glm::vec2 at, float size, Color color) {
    if (icon == Icon::None) return;
    GameObject& root = Node(scene, "Icon", parent, at);
    const int order = st::kIconOrder;
    // Icons are laid out in a square of side 1 around the centre. This helper multiplies the
    // offsets by the size, but dimensions have to come in already scaled, as do corner radii and
    // ring thickness. At size 2 an offset of 0.2 becomes 0.4.
    const auto part = [&](glm::vec2 offset, engine::ShapeSpec shape, float turn = 0.0f,
                          std::optional<Color> tint = std::nullopt) {
        Sprite(scene, "IconPart", root, offset * size, std::move(shape), tint.value_or(color), order, turn);
    };
    const auto scaled = [size](glm::vec2 v) { return v * size; };
    // Holes are not cut out but painted in the colour of a button's face, so they look like holes
    // only on such a face.
    const Color cutOut = st::kButton;
    switch (icon) {
        case Icon::People:
            part({-0.22f, 0.2f}, Shape(ShapeKind::Circle, scaled({0.3f, 0.3f})), 0.0f, st::kDimText);
            part({-0.22f, -0.22f}, Rounded(scaled({0.5f, 0.44f}), 0.2f * size), 0.0f, st::kDimText);
            part({0.14f, 0.24f}, Shape(ShapeKind::Circle, scaled({0.34f, 0.34f})));
            part({0.14f, -0.2f}, Rounded(scaled({0.58f, 0.5f}), 0.22f * size));
            break;
        case Icon::Heart:
            part({-0.2f, 0.12f}, Shape(ShapeKind::Circle, scaled({0.5f, 0.5f})));
            part({0.2f, 0.12f}, Shape(ShapeKind::Circle, scaled({0.5f, 0.5f})));
            // The square stands on its corner below the two circles and forms the tip of the
            // heart. Its half diagonal is about 0.35, so the tip reaches down to about -0.43.
            part({0, -0.08f}, Shape(ShapeKind::Rectangle, scaled({0.5f, 0.5f})), 45.0f);
            break;
        case Icon::Shield:
            part({0, 0}, Polygon({scaled({-0.4f, 0.42f}), scaled({0.4f, 0.42f}), scaled({0.36f, -0.08f}),
                                  scaled({0.0f, -0.46f}), scaled({-0.36f, -0.08f})}));
            part({0, 0.08f}, Shape(ShapeKind::Circle, scaled({0.22f, 0.22f})), 0.0f, cutOut);
            part({0, -0.08f}, Shape(ShapeKind::Rectangle, scaled({0.09f, 0.26f})), 0.0f, cutOut);
            break;
        case Icon::Globe:
            part({0, 0}, RingShape(scaled({0.9f, 0.9f}), 0.09f * size));
            // A narrower ring inside the round one reads as a meridian, and the bar below as the
            // equator.
            part({0, 0}, RingShape(scaled({0.42f, 0.9f}), 0.08f * size));
            part({0, 0}, Shape(ShapeKind::Rectangle, scaled({0.86f, 0.08f})));
            break;
        case Icon::Dots:
            for (const float x : {-0.3f, 0.0f, 0.3f}) part({x, 0}, Shape(ShapeKind::Circle, scaled({0.2f, 0.2f})));
            break;
        case Icon::Pause:
            for (const float x : {-0.2f, 0.2f}) part({x, 0}, Rounded(scaled({0.24f, 0.8f}), 0.08f * size));
            break;
        case Icon::Check:
            // The short stroke leans left and the long one right, so that their lower ends meet
            // near the bottom.
            part({-0.16f, -0.06f}, Rounded(scaled({0.14f, 0.45f}), 0.05f * size), 45.0f);
            part({0.12f, 0.06f}, Rounded(scaled({0.14f, 0.78f}), 0.05f * size), -35.0f);
            break;
        case Icon::Lock:
            // The ring reaches down to -0.1 and the body up to 0.12, so the two overlap and only
            // the upper part of the ring stands out as the shackle.
            part({0, 0.2f}, RingShape(scaled({0.5f, 0.6f}), 0.1f * size));
            part({0, -0.16f}, Rounded(scaled({0.74f, 0.56f}), 0.08f * size));
            break;
        case Icon::Cross:
            part({0, 0}, Rounded(scaled({0.16f, 0.86f}), 0.06f * size), 45.0f);
            part({0, 0}, Rounded(scaled({0.16f, 0.86f}), 0.06f * size), -45.0f);
            break;
        case Icon::None:
            break;
    }
}

Page NewPage(Scene& scene, const char* name, GameObject& parent) {
    GameObject& root = Node(scene, name, parent);
    // The translator sits on the root, so one component holds the labels of the whole page.
    return {scene, root, root.AddComponent<TranslateThis>()};
}

engine::TextLabel& Word(Page& page, GameObject& parent, std::string_view key, glm::vec2 at, float size,
                        float maxWidth, Color color) {
    // Created empty, as the text is left to the page's TranslateThis. A key that is not in its
    // table leaves the label blank and unregistered.
    engine::TextLabel& label = Text(page.scene, parent, at, "", size, color, maxWidth);
    for (const TranslateThis::KeyFields& fields : TranslateThis::Keys()) {
        if (fields.key != key) continue;
        // Each table row points to two members of TranslateThis, a flag and a list of labels, and
        // both are set for a match. The search goes on after a match, so a key with several rows
        // is registered under each, and several labels can share one key.
        page.words.*fields.lookAfter = true;
        (page.words.*fields.labels).push_back(&label);
    }
    return label;
}

void Title(Page& page, std::string_view key) {
    Word(page, page.root, key, {0.0f, st::kTitleY}, st::kTitleSize, st::kColumnWidth - 0.6f, st::kWarm);
}

// The collider takes the size it is given, so callers pass the drawn size to make the pressable
// area match the picture.
void MakePressable(GameObject& object, glm::vec2 size) {
    object.tag = "Button";
    object.layer = kButtonLayer;
    object.AddComponent<engine::BoxCollider2D>(size).SetTrigger(true);
}

// Puts the highlight, the face, the optional collider, the icon and the word under one object
// carrying the look's name, by which the entry can be found.
GameObject& Entry(Page& page, GameObject& parent, const ButtonLook& look, glm::vec2 at) {
    GameObject& entry = Node(page.scene, look.name, parent, at);
    Highlight(page.scene, entry, look.size, look.special);
    Face(page.scene, entry, look.size);
    if (look.pressable) MakePressable(entry, look.size);
    const bool both = look.icon != Icon::None && !look.word.empty();
    // Taken from the shorter side, so the icon fits a wide entry: 6 by 1 gives an icon of 0.62.
    const float iconSize = std::min(look.size.x, look.size.y) * 0.62f;
    // Next to a word the icon moves to 0.6 from the left edge; alone it stays centred.
    const float iconX = both ? -look.size.x * 0.5f + 0.6f : 0.0f;
    DrawIcon(page.scene, entry, look.icon, {iconX, 0.0f}, iconSize, st::kText);
    if (!look.word.empty()) {
        const float left = both ? 1.2f : 0.0f;
        // The word gets what the icon, the reserved space on the right and the margin leave over.
        // It is centred in that strip by half the difference of the two sides: with 1.2 on the
        // left and 1 on the right it moves to 0.1.
        const float wordWidth = look.size.x - st::kWordMargin - left - look.rightSpace;
        Word(page, entry, look.word, {(left - look.rightSpace) * 0.5f, 0.0f}, st::kWordSize, wordWidth);
    }
    return entry;
}

// Looks like an entry but gets no collider, icon or word, so the row itself cannot be pressed; the
// caller puts its own controls on it.
GameObject& Row(Page& page, GameObject& parent, const char* name, glm::vec2 size, glm::vec2 at) {
    GameObject& row = Node(page.scene, name, parent, at);
    Highlight(page.scene, row, size, false);
    Face(page.scene, row, size);
    return row;
}

GameObject& ArrowPicture(Scene& scene, GameObject& parent, const char* name, float side, glm::vec2 at, Color disc,
                         Color arrow, int order) {
    // The side is -1 for left and 1 for right; it sets both the turn of the triangle and its small
    // shift towards the tip. The triangle takes the order above the disc, so the caller needs two
    // free orders.
    GameObject& picture = Node(scene, name, parent, at);
    Paint(picture, Shape(ShapeKind::Circle, st::kArrowSize), disc, order);
    // Triangles point up: a quarter turn makes them point to their side.
    Sprite(scene, "Arrow", picture, {side * 0.04f, 0.0f}, Shape(ShapeKind::Triangle, {0.44f, 0.36f}), arrow, order + 1,
           -side * 90.0f);
    return picture;
}

// To light the arrow it is enough to activate the object: HideAfter starts counting from zero when
// enabled and switches it off again after its 0.15 seconds.
GameObject& LitArrow(Scene& scene, GameObject& parent, float side, glm::vec2 at) {
    GameObject& lit = ArrowPicture(scene, parent, "Lit", side, at, st::kSelection, st::kBackdrop, st::kLitOrder);
    lit.AddComponent<HideAfter>();
    lit.SetActive(false);
    return lit;
}

Arrow ArrowButton(Page& page, GameObject& parent, const char* name, float side, glm::vec2 at) {
    GameObject& button = ArrowPicture(page.scene, parent, name, side, at, st::kButtonEdge, st::kText, st::kIconOrder);
    MakePressable(button, st::kArrowSize);
    // The lit picture is a child at the same spot, so it covers the button while shown and moves
    // with it.
    return {button, LitArrow(page.scene, button, side, {})};
}

engine::ObjectHandle OnOffSwitch(Scene& scene, GameObject& entry) {
    // Measured from the standard button width and not from the entry given, so the switch sits 1
    // inside the right edge only on entries of that width.
    const float x = st::kButtonSize.x * 0.5f - 1.0f;
    Sprite(scene, "Switch", entry, {x, 0.0f}, Rounded({1.1f, 0.52f}, 0.26f), st::kBackdrop, st::kIconOrder);
    Sprite(scene, "Knob", entry, {x - 0.27f, 0.0f}, Shape(ShapeKind::Circle, {0.4f, 0.4f}), st::kDimText,
           st::kIconOrder + 1);
    // The off picture stays in place and the on picture covers it from two orders higher, so
    // switching means activating or hiding this one object. The knobs sit 0.27 to either side;
    // with a radius of 0.2 that leaves 0.08 to the end of the track.
    GameObject& on = Node(scene, "SwitchOn", entry, {x, 0.0f});
    Paint(on, Rounded({1.1f, 0.52f}, 0.26f), st::kSelection, st::kIconOrder + 2);
    Sprite(scene, "Knob", on, {0.27f, 0.0f}, Shape(ShapeKind::Circle, {0.4f, 0.4f}), st::kText, st::kIconOrder + 3);
    on.SetActive(false);
    return on.Handle();
}

}  // namespace menu_builders
