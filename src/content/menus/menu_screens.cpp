/*
 * Builds the menu screens whose main content is a column of buttons, from shared drawing helpers
 * and a table that describes each page's entries. A screen function calls NewScreen, which stores
 * the new root in a field of the menu component, adds its own decoration, and lets Column build
 * the described entries. PageEntry records every button it builds with the menus under its page
 * and name, and Column reads that record so that no entry is built twice. An entry with a place of
 * its own must therefore be built before Column runs, while anything attached to a column button
 * must come after it. Texts, switches and arrows that change later are handed over through
 * context.parts and context.arrows.
 */
#include "content/menus/menu_screens.h"

#include <stdexcept>
#include <string>

#include "content/menus/menu_behaviours.h"
#include "content/online/leaderboard_screen.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "ui/arrow_highlight.h"
#include "ui/credits_username.h"
#include "ui/menu_links.h"
#include "game/game_context.h"
#include "online/leaderboards_manager.h"
#include "presentation/build_displayer.h"
#include "presentation/eyeball_script.h"
#include "presentation/fade_in_out.h"
#include "presentation/rotate_between.h"
#include "ui/menus_manager.h"

namespace {

using engine::GameObject;
using engine::ShapeKind;
using namespace menu_builders;
namespace st = menu_style;
using M = MenusManager;

}  // namespace

// `field` is a pointer to a member, so this one function can fill any of the menu component's
// handles. Each screen needs its own field: passing one already used would replace the earlier
// screen's handle.
Page NewScreen(ScreenContext& context, const char* name, MenuField field) {
    Page page = NewPage(context.scene, name, context.parent);
    context.menus.*field = page.root.Handle();
    return page;
}

namespace {

// This size is used twice, to build the button and to tell the column how high it is, so both
// always agree.
glm::vec2 SizeOf(EntryShape shape) {
    switch (shape) {
        case EntryShape::SmallButton: return st::kSmallButtonSize;
        case EntryShape::WideButton: return st::kWideButtonSize;
        case EntryShape::Button:
        case EntryShape::Row: return st::kButtonSize;
    }
    // A value without a case above ends up here; without this return the function would run off
    // its end, which is undefined.
    return st::kButtonSize;
}

// A row's own parts draw its word; a button shows its word and picture.
GameObject& BuildEntry(Page& page, GameObject& parent, const MenuEntry& entry, glm::vec2 at) {
    const glm::vec2 size = SizeOf(entry.look.shape);
    // A row leaves here without word or picture, so the screen that owns it has to add them
    // afterwards, as the options menu does.
    if (entry.look.shape == EntryShape::Row) return Row(page, parent, entry.name, size, at);
    // `labelKey` may be null for an entry without a word. A string_view must not be made from a
    // null pointer, so an empty view stands in for it.
    const std::string_view word = entry.labelKey ? entry.labelKey : std::string_view();
    return Entry(page, parent, {entry.name, word, entry.look.icon, size, true, entry.look.special, entry.look.rightSpace},
                 at);
}

// Turns a missing page into an exception, so callers can use the reference without a test of their
// own.
const MenuPage& PageOf(ScreenContext& context, NavigatedMenu kind) {
    const MenuPage* page = FindPage(context.menus.game().menuPages, kind);
    if (!page) throw std::out_of_range("no menu page described for this screen");
    return *page;
}

}  // namespace

// An unknown name throws before anything is built, so a misspelt entry stops the building of the
// screen instead of leaving a gap in it. The handle is recorded last, once the button exists.
GameObject& PageEntry(ScreenContext& context, Page& page, GameObject& parent, NavigatedMenu kind, std::string_view name,
                      glm::vec2 at) {
    const MenuEntry* entry = PageOf(context, kind).EntryNamed(name);
    if (!entry) throw std::out_of_range("menu page has no entry \"" + std::string(name) + "\"");
    GameObject& button = BuildEntry(page, parent, *entry, at);
    context.menus.SetEntryButton(kind, name, button.Handle());
    return button;
}

GameObject& Column(ScreenContext& context, Page& page, GameObject& parent, NavigatedMenu kind, float centreY,
                   float gap) {
    GameObject& column = Node(context.scene, "Entries", parent);
    // The buttons are built without a position; their handles and heights go to MenuColumn
    // together with the centre and the gap.
    auto& stack = column.AddComponent<MenuColumn>();
    stack.centreY = centreY;
    stack.gap = gap;
    for (const MenuEntry& entry : PageOf(context, kind).entries) {
        // An entry that a screen has already placed by hand is left where it is and takes no room
        // in the stack. A second Column for the same page would find nothing left to build.
        if (context.menus.EntryButton(kind, entry.name)) continue;
        GameObject& button = PageEntry(context, page, column, kind, entry.name);
        stack.entries.push_back({button.Handle(), SizeOf(entry.look.shape).y});
    }
    return column;
}

// Offsets and sizes below are in the logo's own units, and the scale on its transform resizes them
// together: at the splash's 1.15 the 4.6-wide underline becomes 5.29 wide. The logo uses two
// drawing orders, `order` and `order + 1`, so whatever must cover it has to start at `order + 2`.
void BuildLogo(engine::Scene& scene, GameObject& parent, glm::vec2 at, float scale, int order) {
    GameObject& logo = Node(scene, "Logo", parent, at);
    logo.transform.localScale = {scale, scale, 1.0f};
    const auto part = [&](glm::vec2 offset, engine::ShapeSpec shape, engine::Color color, float turn = 0.0f) {
        Sprite(scene, "LogoPart", logo, offset, std::move(shape), color, order, turn);
    };
    // The character mid-fwump: body, eyes, its aim, and the puffs it leaves below.
    constexpr glm::vec2 kBody{0.2f, 1.55f};
    part(kBody, Shape(ShapeKind::Glow, {2.6f, 2.6f}), st::kSelection.WithAlpha(0.35f));
    part(kBody, Shape(ShapeKind::Circle, {1.1f, 1.1f}), st::kSelection);
    part(kBody + glm::vec2(-0.2f, 0.1f), Shape(ShapeKind::Circle, {0.2f, 0.26f}), st::kBackdrop);
    part(kBody + glm::vec2(0.2f, 0.1f), Shape(ShapeKind::Circle, {0.2f, 0.26f}), st::kBackdrop);
    // A lid in the body's colour closes over both eyes now and then.
    GameObject& lid = Node(scene, "Lid", logo, kBody + glm::vec2(0.0f, 0.1f));
    auto& blink = lid.AddComponent<EyeballScript>();
    // The lid has an empty shape for open eyes and a 0.62 by 0.32 one for closed. The eyes reach
    // from -0.3 to 0.3 around the body's centre and are 0.26 high, so the second shape just covers
    // both.
    blink.eye = &Paint(lid, Shape(ShapeKind::Rectangle, {0.0f, 0.0f}), st::kSelection, order + 1);
    blink.eyeSprites = {Shape(ShapeKind::Rectangle, {0.0f, 0.0f}), Rounded({0.62f, 0.32f}, 0.1f)};
    // Its aim swings as in play.
    GameObject& aim = Node(scene, "Aim", logo, kBody);
    // The arrow is a child placed 1.05 above this node, and the node sits at the body's centre, so
    // turning the node carries the arrow around the body.
    aim.AddComponent<RotateBetween>();
    Sprite(scene, "AimArrow", aim, {0.0f, 1.05f}, Shape(ShapeKind::Triangle, {0.36f, 0.34f}), st::kWarm, order);
    // Each puff is smaller, fainter and further down to the left: the first is 0.3 wide at alpha
    // 0.9, the third 0.16 wide at alpha 0.4. With these steps a fifth puff would have an alpha
    // below zero.
    for (int puff = 0; puff < 3; ++puff) {
        const float step = static_cast<float>(puff);
        const float size = 0.3f - 0.07f * step;
        part(kBody + glm::vec2(-0.62f - 0.32f * step, -0.42f - 0.16f * step), Shape(ShapeKind::Circle, {size, size}),
             st::kAccent.WithAlpha(0.9f - 0.25f * step));
    }
    engine::TextLabel& name = Text(scene, logo, {0.0f, -0.35f}, "FWUMP", 1.7f, st::kText, st::kColumnWidth);
    // The name takes its order from the logo's, so it moves up with the other parts when the
    // splash asks for a higher one.
    name.sortingOrder = order + 1;
    part({0.0f, -1.3f}, Rounded({4.6f, 0.14f}, 0.07f), st::kAccent);
}

// The version label starts out empty, and BuildDisplayer is added to the label's own object to
// supply the text. At y -7.4 it lies just inside the lower edge of the view, which is 8 units
// below the centre.
void BuildMainMenu(ScreenContext& context) {
    Page page = NewScreen(context, "MainMenu", &M::mainMenu);
    BuildLogo(context.scene, page.root, {0.0f, 4.0f}, 1.0f);
    Column(context, page, page.root, NavigatedMenu::Main, -1.6f);
    // The build's version, small at the foot of the column.
    Text(context.scene, page.root, {0.0f, -7.4f}, "", 0.3f, st::kDimText, st::kColumnWidth)
        .gameObject()
        .AddComponent<BuildDisplayer>();
}

// The end-of-round buttons wait in their own group: the round shows it once the round is over.
void BuildEndOfRoundMenu(ScreenContext& context) {
    Page page = NewScreen(context, "GameplayMenu", &M::gameplayMenu);
    GameObject& buttons = Node(context.scene, "EndOfRoundButtons", page.root);
    // The round stays in view, dimmed, so the buttons and statistics read clearly over it.
    FullScreenLayer(context.scene, "Shade", buttons, st::kShade, st::kDimOrder);
    // The entries hang on the group rather than on the page's root, so the shade and the buttons
    // appear and vanish together while the page itself stays active.
    Column(context, page, buttons, NavigatedMenu::EndOfRound, -3.4f);
    buttons.SetActive(false);
    // This is a plain pointer, not a handle, so the group has to live as long as anything that
    // reads it.
    context.parts.endOfRoundButtons = &buttons;

    // Desktops copy the share text instead of opening a share sheet: this says it was done.
    GameObject& note = Node(context.scene, "ShareConfirmation", page.root, {0.0f, -7.0f});
    Paint(note, Rounded({4.2f, 0.9f}, 0.45f), st::kSelection, st::kNoticeOrder);
    DrawIcon(context.scene, note, Icon::Check, {-1.5f, 0.0f}, 0.6f, st::kBackdrop);
    // The word goes one order above its panel, which would otherwise cover it.
    Word(page, note, "SHARE", {0.4f, 0.0f}, 0.42f, 2.8f, st::kBackdrop).sortingOrder = st::kNoticeOrder + 1;
    note.SetActive(false);
    context.menus.shareConfirmation = note.Handle();
}

// The page is the leaderboards manager's screen, its first child: the manager stays live while
// the page comes and goes.
void BuildLeaderboardsMenu(ScreenContext& context) {
    LeaderboardsManager& manager = BuildLeaderboardsManager(context.scene, context.parent);
    // Same menus, parts and arrows, since the context holds references; just the parent differs,
    // which puts the page under the manager.
    ScreenContext underManager{context.scene, manager.gameObject(), context.menus, context.parts, context.arrows};
    Page page = NewScreen(underManager, "LeaderboardsMenu", &M::leaderboardsMenu);
    Title(page, "LEADERBOARD");
    // Built by hand before Column, which then skips it, so the toggle stays at the top between its
    // two arrows. All three share the height 4.8 and have to move together.
    PageEntry(context, page, page.root, NavigatedMenu::Leaderboards, "Button_LeaderToggle", {0.0f, 4.8f});
    context.arrows.arrow_leaderToggle_Left = LitArrow(context.scene, page.root, -1.0f, {-3.3f, 4.8f}).Handle();
    context.arrows.arrow_leaderToggle_Right = LitArrow(context.scene, page.root, 1.0f, {3.3f, 4.8f}).Handle();
    BuildLeaderboardLists(page, context.menus, manager);
    Column(context, page, page.root, NavigatedMenu::Leaderboards, -5.9f);
    DrawAboveTheRound(page);
}

void BuildCreditsMenu(ScreenContext& context) {
    Page page = NewScreen(context, "CreditsMenu", &M::creditsMenu);
    BuildLogo(context.scene, page.root, {0.0f, 3.6f}, 1.0f);
    Sprite(context.scene, "Studio", page.root, {0.0f, 0.0f}, Rounded({3.2f, 1.0f}, 0.5f), st::kPanel, st::kPanelOrder);
    Text(context.scene, page.root, {0.0f, 0.0f}, "KV", 0.6f, st::kWarm, 2.8f);
    Text(context.scene, page.root, {0.0f, -1.2f}, std::string(MenuLinks::Build().socialHandle), 0.42f, st::kDimText,
         st::kColumnWidth - 1.0f);
    // The signed-in player, thanked by name.
    engine::TextLabel& player = Text(context.scene, page.root, {0.0f, -2.4f}, "", 0.5f, st::kSelection,
                                     st::kColumnWidth - 1.0f);
    // The component sits on the same object as the label it points to, so the two share one
    // lifetime.
    player.gameObject().AddComponent<CreditsUsername>().playersName = &player;
    Column(context, page, page.root, NavigatedMenu::Credits, -5.6f);
}

void BuildThanksMenu(ScreenContext& context) {
    Page page = NewScreen(context, "ThanksMenu", &M::thanksMenu);
    BuildLogo(context.scene, page.root, {0.0f, 3.6f}, 1.0f);
    Column(context, page, page.root, NavigatedMenu::Thanks, -2.4f);
}

// Over the frozen round: a shade, the pause sign and two choices.
void BuildPauseMenu(ScreenContext& context) {
    Page page = NewScreen(context, "PauseMenu", &M::pauseMenu);
    FullScreenLayer(context.scene, "Shade", page.root, st::kShade, st::kDimOrder);
    // It breathes while the game stands still.
    GameObject& sign = Sprite(context.scene, "Sign", page.root, {0.0f, 2.8f}, Shape(ShapeKind::Circle, {2.4f, 2.4f}),
                              st::kPanel, st::kPanelOrder);
    // The fade has to run on unscaled time: on scaled time it would stop along with the round.
    sign.AddComponent<FadeInOut>().unscaled = true;
    // The icon is a separate child of the root at the sign's position, so the two have to be moved
    // together.
    DrawIcon(context.scene, page.root, Icon::Pause, {0.0f, 2.8f}, 1.5f, st::kSelection);
    Column(context, page, page.root, NavigatedMenu::Pause, -0.6f);
}

void BuildVideoMenu(ScreenContext& context) {
    Page page = NewScreen(context, "VideoMenu", &M::videoMenu);
    Title(page, "VIDEO");
    Column(context, page, page.root, NavigatedMenu::Video, -0.4f);
    // The result of Get is used without a test, so Column must have run first and the page's table
    // must list both switches.
    const auto entry = [&](const char* name) -> GameObject& {
        return *context.menus.EntryButton(NavigatedMenu::Video, name).Get();
    };
    context.parts.fullscreenOn = OnOffSwitch(context.scene, entry("Button_Fullscreen"));
    context.parts.vsyncOn = OnOffSwitch(context.scene, entry("Button_Vsync"));
    // The resolution to apply, picked with the arrows; the resolution manager writes it.
    GameObject& resolution = Sprite(context.scene, "Resolution", page.root, {0.0f, 3.4f}, Rounded(st::kButtonSize),
                                    st::kPanel, st::kPanelOrder);
    context.parts.resolutionText = &Text(context.scene, resolution, {}, "", st::kWordSize, st::kText, 4.2f);
    // Comes to 6.4 / 2 - 0.45 = 2.75. As 0.45 is half of kArrowSize, an arrow of that size ends
    // flush with the panel's edge at 3.2 and leaves the middle free for the 4.2-wide text.
    const float arrowX = st::kButtonSize.x * 0.5f - 0.45f;
    context.arrows.arrow_resolution_Left =
        ArrowButton(page, resolution, "Button_Resolution_Left", -1.0f, {-arrowX, 0.0f}).lit.Handle();
    context.arrows.arrow_resolution_Right =
        ArrowButton(page, resolution, "Button_Resolution_Right", 1.0f, {arrowX, 0.0f}).lit.Handle();
}

void BuildControlsMenu(ScreenContext& context) {
    Page page = NewScreen(context, "ControlsMenu", &M::controlsMenu);
    Title(page, "CONTROLS");
    // The entries have to exist before the pictures are built, because BuildControlsPictures also
    // puts marks on them.
    Column(context, page, page.root, NavigatedMenu::Controls, -2.2f);
    BuildControlsPictures(context, page);
}
