#pragma once

#include "game/game_component.h"
#include "engine/core/object_handle.h"
#include "engine/render/color.h"

namespace engine {
class SpriteRenderer;
}

// The launch splash: the maker's logo, a fade to black, the second screen revealed, another
// fade, then the hand-over to the main menu under the transition cover. A confirm press after
// the first second cuts the current screen short.
class SplashSpecial : public GameComponent {
public:
    static constexpr float kLogoSeconds = 3.5f;
    static constexpr float kSecondScreenEnd = 5.0f;
    // A skip earlier than this is dropped, so a press left over from launch does not count.
    static constexpr float kSkipAfter = 1.0f;

    engine::ComponentRef<engine::SpriteRenderer> splashFadeTexture;
    engine::ObjectHandle splashUlvane;
    engine::ObjectHandle splashUlvaneSound;
    engine::ObjectHandle splashSecond;
    float fadespeed = 0.05f;
    bool fading = false;
    bool fadeIn = false;
    bool fadeOut = false;
    float timer = 0;
    engine::Color color = engine::colors::kBlack;
    bool step01 = true;
    bool step02 = false;
    bool step03 = false;
    bool step04 = false;

    void Start() override;
    void Update() override;

private:
    void Skip();
    void StartFadeIn();
    void StartFadeOut();
    void StepFades();
    void ShowLogo();
    void SwapToSecondScreen();
    void HoldSecondScreen();
    void HandOver();
    void ApplyAlpha();
};
