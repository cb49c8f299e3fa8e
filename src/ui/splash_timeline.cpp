/*
 * Plays the launch splash as a chain of four step flags, under one overlay whose alpha covers and
 * reveals the screens. Each frame Update handles a skip, moves the fade and then runs the steps;
 * the steps after the first wait until no fade is running. A step that is done clears its flag and
 * sets the next one. The timer is shared by both screens and is not reset between them.
 */
#include "ui/splash_timeline.h"

#include "audio/music_manager.h"
#include "controls/controls_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/clip_player.h"
#include "engine/render/sprite_renderer.h"
#include "ui/menus_manager.h"
#include "ui/transition_manager.h"

void SplashSpecial::Start() {
    color.a = 0.0f;
    ApplyAlpha();
}

void SplashSpecial::Update() {
    if (game().splash.skipSplash) Skip();
    StepFades();
    if (step01) ShowLogo();
    if (step02 && !fading) SwapToSecondScreen();
    if (step03 && !fading) HoldSecondScreen();
    if (step04 && !fading) HandOver();
}

void SplashSpecial::Skip() {
    game().splash.skipSplash = false;
    // The request is already cleared, so an early press is forgotten instead of taking effect once
    // the timer passes this limit.
    if (timer <= kSkipAfter) return;
    StartFadeIn();
    if (step01) {
        // Moving the timer to the logo's end keeps the second screen's full time: after a skip at
        // 1.2 seconds it still runs from 3.5 to 5.0.
        timer = kLogoSeconds;
        step01 = false;
        step02 = true;
    } else if (step03) {
        timer = kSecondScreenEnd;
        step03 = false;
        step04 = true;
    }
}

void SplashSpecial::StartFadeIn() {
    // A skip can arrive while the second screen is still being revealed; with both fades on, they
    // would pull the alpha in opposite directions.
    fadeOut = false;
    fading = true;
    fadeIn = true;
}

void SplashSpecial::StartFadeOut() {
    fading = true;
    fadeOut = true;
}

void SplashSpecial::StepFades() {
    const float step = fadespeed * game().menu.scaler;
    if (fadeIn) {
        if (color.a < 1.0f) color.a += step;
        if (color.a >= 1.0f) {
            color.a = 1.0f;
            fading = false;
            fadeIn = false;
        }
        ApplyAlpha();
    }
    if (fadeOut) {
        // Revealing is half as fast as covering.
        if (color.a > 0.0f) color.a -= step * 0.5f;
        if (color.a <= 0.0f) {
            color.a = 0.0f;
            fadeOut = false;
            fading = false;
        }
        ApplyAlpha();
    }
}

void SplashSpecial::ShowLogo() {
    timer += time().deltaTime;
    if (timer < kLogoSeconds) return;
    StartFadeIn();
    step01 = false;
    step02 = true;
}

void SplashSpecial::SwapToSecondScreen() {
    // The cover has just finished fading in, so the overlay is opaque and hides the swap.
    SetShown(splashUlvane, false);
    SetShown(splashSecond, true);
    engine::GameObject* logoSound = splashUlvaneSound.Get();
    if (auto* player = logoSound ? logoSound->GetComponent<engine::ClipPlayer>() : nullptr) player->SetEnabled(false);
    StartFadeOut();
    AskMusic(game(), &MusicManager::StartMenuMusic);
    step02 = false;
    step03 = true;
}

void SplashSpecial::HoldSecondScreen() {
    timer += time().deltaTime;
    if (timer < kSecondScreenEnd) return;
    StartFadeIn();
    step03 = false;
    step04 = true;
}

void SplashSpecial::HandOver() {
    game().controls.ControlReset();
    game().transition.startTransition = true;
    game().menu.splashToMainmenu = true;
    game().menu.splashBool = false;
    // Makes the hand-over happen once; left set, it would request the transition again in the next
    // frame.
    step04 = false;
}

void SplashSpecial::ApplyAlpha() {
    if (engine::SpriteRenderer* sprite = splashFadeTexture.Get()) sprite->color = color;
}
