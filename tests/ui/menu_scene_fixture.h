/*
 * Builds a full menu scene on a headless device and gives tests short ways to open a menu, run
 * frames and ask what is shown. Launch has to come first, because the helpers dereference the
 * engine and the menus manager it creates. A launch ends on the splash with input locked, so most
 * tests then call OpenOnly, raise flags through game() and run frames. The device and the data
 * folder outlive a launch, so a second one behaves like the next start on the same machine.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "ui/platform_flavour.h"
#include "game/game_context.h"
#include "controls/controls_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/storage/temp_folder.h"
#include "game/round/gameplay_manager.h"
#include "game/round/player.h"
#include "platform/headless/headless_device_services.h"
#include "save/save_manager.h"
#include "app/platform_services.h"
#include "content/menus/menu_page_table.h"
#include "ui/menu_navigation.h"
#include "ui/menus_manager.h"
#include "ui/splash_timeline.h"
#include "ui/transition_manager.h"

// The menus with every screen and button they reference; each button carries its highlight as
// its first child. Launch runs the start-up of the chosen build.
class MenuSceneFixture : public ::testing::Test {
protected:
    using M = MenusManager;
    using Screen = engine::ObjectHandle MenusManager::*;
    static constexpr float kFrame = 1.0f / 60.0f;

    void Launch(PlatformFlavour flavour = PlatformFlavour::Desktop) {
        engine = std::make_unique<engine::Engine>();
        engine->SetDeviceServices(&device);
        game().flavour = flavour;
        game().UseServices(app::MakePlatformServices(flavour, device));
        game().saveManager.SetDataFolder(dataFolder);
        engine::Scene& scene = engine->scene();
        menus = &scene.CreateObject("Menus").AddComponent<MenusManager>();
        // Objects the manager refers to that are not pages of the menu table. They need real
        // handles too, as Object dereferences them without a check.
        for (Screen screen : {&M::splash, &M::wideScreenFrame, &M::menu_Background, &M::cameraGameplayUI,
                              &M::leaderboardGlobal, &M::leaderboardFriends, &M::optionsMenu_Button_Sound_Arrows,
                              &M::optionsMenu_Button_Music_Arrows, &M::steamManager, &M::shareConfirmation}) {
            menus->*screen = scene.CreateObject("Part").Handle();
        }
        game().menuPages = MenuPageTable();
        for (const MenuPage& page : MenuPageTable()) {
            engine::GameObject& menu = scene.CreateObject("Menu");
            menus->*page.menu = menu.Handle();
            for (const MenuEntry& entry : page.entries) {
                engine::GameObject& button = scene.CreateObject("Entry", &menu);
                scene.CreateObject("Highlight", &button).SetActive(false);
                menus->SetEntryButton(page.kind, entry.name, button.Handle());
            }
        }
        // This frame runs the start-up, so the flavour, the services, the data folder and the
        // handles must all be set before it.
        engine->Frame(kFrame);
    }

    // The state after the splash: input unlocked and only this menu shown.
    void OpenOnly(Screen menu) {
        // The page is shown after the loop, which would otherwise hide it again. The splash is not
        // a page: passing it leaves all pages hidden, and for other menus its own object stays as
        // it was.
        for (const MenuPage& page : MenuPageTable()) Object(page.menu).SetActive(false);
        Object(menu).SetActive(true);
        game().menu.splashBool = false;
        game().menu.disableTouch = false;
    }

    void Frames(int count = 1, float dt = kFrame) {
        for (int i = 0; i < count; ++i) engine->Frame(dt);
    }

    // An entry's button, by its page and name.
    struct EntryOf {
        NavigatedMenu page;
        const char* name;
    };

    engine::GameObject& Object(Screen screen) const { return *(menus->*screen).Get(); }
    engine::GameObject& Object(EntryOf entry) const { return *menus->EntryButton(entry.page, entry.name).Get(); }
    bool Shown(Screen screen) const { return Object(screen).ActiveSelf(); }
    bool Shown(EntryOf entry) const { return Object(entry).ActiveSelf(); }
    bool HighlightShown(EntryOf entry) const { return Object(entry).Children().front()->ActiveSelf(); }

    engine::test::TempFolder folder;
    // Where launches keep their saved data.
    std::filesystem::path dataFolder = folder.Path();
    // Declared before the engine, which is given its address, so that the engine is destroyed
    // first.
    engine::HeadlessDeviceServices device;
    GameContext& game() { return Game(*engine); }
    std::unique_ptr<engine::Engine> engine;
    // Belongs to the current engine's scene. Each Launch replaces it, and a copy taken earlier
    // then dangles.
    MenusManager* menus = nullptr;
};
