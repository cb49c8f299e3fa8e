// The video and controls menus' actions of MenusManager: each raises a request that the
// resolution manager or the custom binding serves in its own frame. The select and move sounds
// join here with the sound effect player.
#include "game/game_context.h"
#include "ui/menus_manager.h"

void MenusManager::Video_Resolution_Left() {
    game().resolution.ResArrowLeftButton = true;
    game().arrows.resolution_Left = true;
}

void MenusManager::Video_Resolution_Right() {
    game().arrows.resolution_Right = true;
    game().resolution.ResArrowRightButton = true;
}

void MenusManager::Video_ResolutionApply() { game().resolution.ApplyButton = true; }

void MenusManager::Video_Fullscreen_Toggle() { game().resolution.toggle_Fullscreen = true; }

void MenusManager::Video_Vsync_Toggle() { game().resolution.toggle_Vsync = true; }

void MenusManager::Controls_Custom() { game().customControls.customButton_Pressed = true; }

void MenusManager::Controls_Default() { game().customControls.defaultButton_Pressed = true; }
