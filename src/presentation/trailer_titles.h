#pragma once

#include "engine/core/object_handle.h"
#include "game/game_component.h"

// The trailer's three title cards, shown in timed order once the scripted fwump begins them. They
// belong to the view, not to the character, so they play out even if it dies first.
class TrailerTitles : public GameComponent {
public:
    static constexpr float kFirstTitleDelay = 1.0f;
    static constexpr float kSecondTitleDelay = 3.18f;
    static constexpr float kThirdTitleDelay = 4.08f;

    engine::ObjectHandle title;
    engine::ObjectHandle title2;
    engine::ObjectHandle title3;

    void Begin();
    void Title();
    void Title2();
    void Title3();
};
