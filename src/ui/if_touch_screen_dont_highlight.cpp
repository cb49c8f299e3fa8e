/*
 * Switches the highlight's sprite off on Android, iOS and Switch unless a controller is in use,
 * and on everywhere else. The test runs on every update, so the sprite follows a change of input
 * device.
 */
#include "ui/if_touch_screen_dont_highlight.h"

#include "controls/controls_manager.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "ui/menus_manager.h"

void IfTouchScreenDontHighlight::Awake() { sprite = gameObject().GetComponent<engine::SpriteRenderer>(); }

void IfTouchScreenDontHighlight::Update() {
    engine::SpriteRenderer* drawn = sprite.Get();
    if (!drawn) return;
    const bool touchPlatform =
        game().menu.platform_android || game().menu.platform_ios || game().menu.platform_switch;
    drawn->SetEnabled(!touchPlatform || game().controls.usingController);
}
