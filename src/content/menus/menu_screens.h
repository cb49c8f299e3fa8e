#pragma once

#include <string_view>

#include "content/menus/menu_builders.h"
#include "content/menus/menu_scene.h"
#include "engine/core/object_handle.h"

// What every screen builder is given: where the screens go, the menu component whose fields
// name them, and the parts and arrows that other components take over.
struct ScreenContext {
    engine::Scene& scene;
    engine::GameObject& parent;
    MenusManager& menus;
    MenuSceneParts& parts;
    ArrowHighlight& arrows;
};

using MenuField = engine::ObjectHandle MenusManager::*;

// A menu screen whose root the menu component shows and hides through `field`.
menu_builders::Page NewScreen(ScreenContext& context, const char* name, MenuField field);
// One entry of the menu page `kind`, as its description says, at `at`; recorded with the menus.
engine::GameObject& PageEntry(ScreenContext& context, menu_builders::Page& page, engine::GameObject& parent,
                              NavigatedMenu kind, std::string_view name, glm::vec2 at = {});
// The entries of the menu page `kind` not built yet, in their order, stacked around `centreY`.
engine::GameObject& Column(ScreenContext& context, menu_builders::Page& page, engine::GameObject& parent,
                           NavigatedMenu kind, float centreY, float gap = menu_style::kColumnGap);

// The game's name with its character: on the splash, the main menu, the credits and the thanks.
void BuildLogo(engine::Scene& scene, engine::GameObject& parent, glm::vec2 at, float scale,
               int order = menu_style::kIconOrder);

// Screens that are a column of buttons.
void BuildMainMenu(ScreenContext& context);
void BuildEndOfRoundMenu(ScreenContext& context);
void BuildLeaderboardsMenu(ScreenContext& context);
void BuildCreditsMenu(ScreenContext& context);
void BuildThanksMenu(ScreenContext& context);
void BuildPauseMenu(ScreenContext& context);
void BuildVideoMenu(ScreenContext& context);
void BuildControlsMenu(ScreenContext& context);

// The controls menu's pictures of the default and the custom fwump binding, and the marks of the
// mode in force on its entries.
void BuildControlsPictures(ScreenContext& context, menu_builders::Page& page);

// Screens with values to pick.
void BuildPlayerSelectMenu(ScreenContext& context);
void BuildChallengeMenu(ScreenContext& context);
void BuildOptionsMenu(ScreenContext& context);
