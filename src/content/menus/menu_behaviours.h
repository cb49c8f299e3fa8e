#pragma once

#include <string_view>
#include <vector>

#include "content/menus/menu_style.h"
#include "game/game_component.h"
#include "engine/core/object_handle.h"

namespace engine {
class TextLabel;
}

// Hides its object a moment after it was shown: the lit arrows of the menus.
class HideAfter : public GameComponent {
public:
    float seconds = 0.15f;

    void OnEnable() override;
    void Update() override;

private:
    float shownFor = 0;
};

// Removes its object a moment after it was created: the small press and change effects.
class DestroyAfter : public GameComponent {
public:
    float seconds = 1.0f;

    void Update() override;

private:
    float age = 0;
};

// Shrinks a label's object so its text stays within a width, whatever the language: the
// width is estimated from the characters, wide for CJK and Hangul, narrower for the rest.
class FitLabelWidth : public GameComponent {
public:
    engine::ComponentRef<engine::TextLabel> label;
    float maxWidth = 1.0f;

    // The width of a line of text at a font size, in the same units.
    static float EstimatedWidth(std::string_view utf8, float fontSize);

    void Update() override;
};

// Stacks a menu's shown entries from the top down, so that entries a platform hides leave no
// gap; hidden entries keep their place for when they come back.
class MenuColumn : public GameComponent {
public:
    struct Entry {
        engine::ObjectHandle object;
        float height;
    };
    std::vector<Entry> entries;
    // The centre of the column's entries, whatever their number.
    float centreY = 0;
    float gap = menu_style::kColumnGap;

    void Update() override;
};

// Routes touches rather than the mouse on the builds played by touch: phones and the console.
// Needs the platform flags, which the menus set before the first frame.
class TouchOnTouchScreens : public GameComponent {
public:
    void Start() override;
};
