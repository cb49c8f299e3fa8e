#include "content/menus/menu_screens.h"

#include <initializer_list>
#include <string>

#include "content/menus/menu_behaviours.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "ui/arrow_highlight.h"
#include "ui/menu_links.h"
#include "ui/menus_manager.h"

namespace {

using engine::GameObject;
using engine::ShapeKind;
using namespace menu_builders;
namespace st = menu_style;
using M = MenusManager;

constexpr glm::vec2 kPanelSize{7.8f, 8.4f};

}  // namespace

Page NewScreen(ScreenContext& context, const char* name, MenuField field) {
    Page page = NewPage(context.scene, name, context.parent);
    context.menus.*field = page.root.Handle();
    return page;
}

GameObject& Column(ScreenContext& context, Page& page, GameObject& parent, std::initializer_list<ColumnEntry> entries,
                   float centreY) {
    GameObject& column = Node(context.scene, "Entries", parent);
    auto& stack = column.AddComponent<MenuColumn>();
    stack.centreY = centreY;
    for (const ColumnEntry& entry : entries) {
        GameObject& button = Entry(page, column, entry.look, {});
        if (entry.field) context.menus.*entry.field = button.Handle();
        stack.entries.push_back({button.Handle(), entry.look.size.y});
    }
    return column;
}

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
    part(kBody + glm::vec2(0.45f, 0.95f), Shape(ShapeKind::Triangle, {0.36f, 0.34f}), st::kWarm, -25.0f);
    for (int puff = 0; puff < 3; ++puff) {
        const float step = static_cast<float>(puff);
        const float size = 0.3f - 0.07f * step;
        part(kBody + glm::vec2(-0.62f - 0.32f * step, -0.42f - 0.16f * step), Shape(ShapeKind::Circle, {size, size}),
             st::kAccent.WithAlpha(0.9f - 0.25f * step));
    }
    engine::TextLabel& name = Text(scene, logo, {0.0f, -0.35f}, "FWUMP", 1.7f, st::kText, st::kColumnWidth);
    name.sortingOrder = order + 1;
    part({0.0f, -1.3f}, Rounded({4.6f, 0.14f}, 0.07f), st::kAccent);
}

void BuildMainMenu(ScreenContext& context) {
    Page page = NewScreen(context, "MainMenu", &M::mainMenu);
    BuildLogo(context.scene, page.root, {0.0f, 4.0f}, 1.0f);
    Column(context, page, page.root,
           {{&M::mainMenu_Button_Survival, {"Button_Survival", "SURVIVAL"}},
            {&M::mainMenu_Button_Challenges, {"Button_Challenges", "CHALLENGES"}},
            {&M::mainMenu_Button_Options, {"Button_Options", "OPTIONS"}},
            {&M::mainMenu_Button_Quit, {"Button_Quit", "QUIT"}},
            {&M::mainMenu_Button_Credits, {"Button_Credits", {}, Icon::People, st::kSmallButtonSize}}},
           -1.6f);
}

// The end-of-round buttons wait in their own group: the round shows it once the round is over.
void BuildEndOfRoundMenu(ScreenContext& context) {
    Page page = NewScreen(context, "GameplayMenu", &M::gameplayMenu);
    GameObject& buttons = Node(context.scene, "EndOfRoundButtons", page.root);
    // The round stays in view, dimmed, so the buttons and statistics read clearly over it.
    Sprite(context.scene, "Shade", buttons, {}, Shape(ShapeKind::Rectangle, {st::kFullWidth, 2.0f * st::kHalfHeight}),
           st::kShade, st::kDimOrder);
    Column(context, page, buttons,
           {{&M::gameplayMenu_Button_Sharescore, {"Button_Sharescore", "SHARE", Icon::None, st::kButtonSize, true, true}},
            {&M::gameplayMenu_Button_Leaderboards, {"Button_Leaderboards", "LEADERBOARD"}},
            {&M::gameplayMenu_Button_Play, {"Button_Retry", "RESTART"}},
            {&M::gameplayMenu_Button_Back, {"Button_Back", "BACK"}}},
           -3.4f);
    buttons.SetActive(false);
    context.parts.endOfRoundButtons = &buttons;

    // Desktops copy the share text instead of opening a share sheet: this says it was done.
    GameObject& note = Node(context.scene, "ShareConfirmation", page.root, {0.0f, -7.0f});
    Paint(note, Rounded({4.2f, 0.9f}, 0.45f), st::kSelection, st::kNoticeOrder);
    DrawIcon(context.scene, note, Icon::Check, {-1.5f, 0.0f}, 0.6f, st::kBackdrop);
    Word(page, note, "SHARE", {0.4f, 0.0f}, 0.42f, 2.8f, st::kBackdrop).sortingOrder = st::kNoticeOrder + 1;
    note.SetActive(false);
    context.menus.shareConfirmation = note.Handle();
}

void BuildLeaderboardsMenu(ScreenContext& context) {
    Page page = NewScreen(context, "LeaderboardsMenu", &M::leaderboardsMenu);
    Title(page, "LEADERBOARD");
    GameObject& toggle = Entry(page, page.root, {"Button_LeaderToggle", "LEADERTOGGLE", Icon::Globe, {5.0f, 1.0f}, true, true},
                               {0.0f, 4.8f});
    context.menus.leaderboardsMenu_Button_LeaderToggle = toggle.Handle();
    context.arrows.arrow_leaderToggle_Left = LitArrow(context.scene, page.root, -1.0f, {-3.3f, 4.8f}).Handle();
    context.arrows.arrow_leaderToggle_Right = LitArrow(context.scene, page.root, 1.0f, {3.3f, 4.8f}).Handle();
    // The leaderboard screen fills these lists with its rows.
    for (auto [name, field] : {std::pair{"LeaderboardGlobal", &M::leaderboardGlobal},
                               std::pair{"LeaderboardFriends", &M::leaderboardFriends}}) {
        GameObject& list = Sprite(context.scene, name, page.root, {0.0f, -0.4f}, Rounded(kPanelSize), st::kPanel,
                                  st::kPanelOrder);
        context.menus.*field = list.Handle();
    }
    context.menus.leaderboardFriends->SetActive(false);
    Column(context, page, page.root, {{&M::leaderboardsMenu_Button_Back, {"Button_Back", "BACK"}}}, -5.9f);
}

void BuildCreditsMenu(ScreenContext& context) {
    Page page = NewScreen(context, "CreditsMenu", &M::creditsMenu);
    BuildLogo(context.scene, page.root, {0.0f, 3.6f}, 1.0f);
    Sprite(context.scene, "Studio", page.root, {0.0f, 0.0f}, Rounded({3.2f, 1.0f}, 0.5f), st::kPanel, st::kPanelOrder);
    Text(context.scene, page.root, {0.0f, 0.0f}, "KV", 0.6f, st::kWarm, 2.8f);
    Text(context.scene, page.root, {0.0f, -1.2f}, std::string(MenuLinks::Build().socialHandle), 0.42f, st::kDimText,
         st::kColumnWidth - 1.0f);
    Column(context, page, page.root, {{&M::creditsMenu_Button_Back, {"Button_Back", "BACK"}}}, -5.6f);
}

void BuildThanksMenu(ScreenContext& context) {
    Page page = NewScreen(context, "ThanksMenu", &M::thanksMenu);
    BuildLogo(context.scene, page.root, {0.0f, 3.6f}, 1.0f);
    Column(context, page, page.root,
           {{&M::thanksMenu_Button_ThanksForPlaying, {"Button_ThanksForPlaying", {}, Icon::Heart}},
            {&M::thanksMenu_Button_QuitFromThanks, {"Button_QuitThanks", "QUIT"}}},
           -2.4f);
}

// Over the frozen round: a shade, the pause sign and two choices.
void BuildPauseMenu(ScreenContext& context) {
    Page page = NewScreen(context, "PauseMenu", &M::pauseMenu);
    Sprite(context.scene, "Shade", page.root, {}, Shape(ShapeKind::Rectangle, {st::kFullWidth, 2.0f * st::kHalfHeight}),
           st::kShade, st::kDimOrder);
    Sprite(context.scene, "Sign", page.root, {0.0f, 2.8f}, Shape(ShapeKind::Circle, {2.4f, 2.4f}), st::kPanel,
           st::kPanelOrder);
    DrawIcon(context.scene, page.root, Icon::Pause, {0.0f, 2.8f}, 1.5f, st::kSelection);
    Column(context, page, page.root,
           {{&M::pauseMenu_Button_Resume, {"Button_Resume", "RESUME"}},
            {&M::pauseMenu_Button_Endround, {"Button_Endround", "ENDROUND"}}},
           -0.6f);
}

void BuildVideoMenu(ScreenContext& context) {
    Page page = NewScreen(context, "VideoMenu", &M::videoMenu);
    Title(page, "VIDEO");
    Column(context, page, page.root,
           {{&M::videoMenu_Button_Apply, {"Button_Apply", "APPLY"}},
            {&M::videoMenu_Button_Fullscreen, {"Button_Fullscreen", "FULLSCREEN"}},
            {&M::videoMenu_Button_Vsync, {"Button_Vsync", "VSYNC"}},
            {&M::videoMenu_Button_Back, {"Button_Back", "BACK"}}},
           -0.4f);
    // The resolution to apply, picked with the arrows; the resolution manager writes it.
    GameObject& resolution = Sprite(context.scene, "Resolution", page.root, {0.0f, 3.4f}, Rounded(st::kButtonSize),
                                    st::kPanel, st::kPanelOrder);
    Text(context.scene, resolution, {}, "", st::kWordSize, st::kText, 4.2f);
    const float arrowX = st::kButtonSize.x * 0.5f - 0.45f;
    context.arrows.arrow_resolution_Left =
        ArrowButton(page, resolution, "Button_Resolution_Left", -1.0f, {-arrowX, 0.0f}).lit.Handle();
    context.arrows.arrow_resolution_Right =
        ArrowButton(page, resolution, "Button_Resolution_Right", 1.0f, {arrowX, 0.0f}).lit.Handle();
}

void BuildControlsMenu(ScreenContext& context) {
    Page page = NewScreen(context, "ControlsMenu", &M::controlsMenu);
    Title(page, "CONTROLS");
    Column(context, page, page.root,
           {{&M::controlsMenu_Button_Custom, {"Button_Custom", "CUSTOM"}},
            {&M::controlsMenu_Button_Default, {"Button_Default", "DEFAULT"}},
            {&M::controlsMenu_Button_Back, {"Button_Back", "BACK"}}},
           0.8f);
}
