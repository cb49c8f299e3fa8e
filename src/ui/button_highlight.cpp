#include "ui/button_highlight.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "ui/menus_manager.h"
#include "ui/transition_manager.h"

void ButtonHighlight::Start() {
    toFlicker = gameObject().GetComponent<engine::SpriteRenderer>();
    // A special highlight shows only for its flash.
    if (engine::SpriteRenderer* sprite = toFlicker.Get(); sprite && specialClickable) sprite->SetEnabled(false);
}

void ButtonHighlight::Update() {
    if (!specialClickable) {
        if (engine::SpriteRenderer* sprite = toFlicker.Get()) sprite->SetEnabled(game().transition.buttonHighlight);
        return;
    }
    // Only the selected button's highlight is shown, so the first one to run is the one pressed.
    if (game().menu.specialHighlight) {
        StartRoutine(SpecialFlicker(kSpecialFlashSeconds));
        game().menu.specialHighlight = false;
    }
}

engine::Routine ButtonHighlight::SpecialFlicker(float seconds) {
    if (engine::SpriteRenderer* sprite = toFlicker.Get()) sprite->SetEnabled(true);
    co_await engine::Seconds(seconds);
    if (engine::SpriteRenderer* sprite = toFlicker.Get()) sprite->SetEnabled(false);
}
