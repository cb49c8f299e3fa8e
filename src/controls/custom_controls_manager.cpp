/*
 * Lets the player bind fwump to a key, gamepad button or axis, and switches between custom and
 * default controls. Menu code sets request flags; Update serves and clears them. SetCustom opens a
 * session, LookForInput searches each frame after a short guard time, and FinishSession stores the
 * result in the saved data. The session is carried by setFwumpButton, waitForPress and tempCustom,
 * so the order of the steps in Update matters.
 */
#include "controls/custom_controls_manager.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input_state.h"
#include "engine/render/text_label.h"

namespace {

using engine::KeyCode;

constexpr int kGamepadButtons = 20;
constexpr int kAxes = 20;
// The selection while the binding waits (no entry), and after it (Back).
constexpr float kNoEntry = 0;
// The menu keeps its selection as a float, hence the type.
constexpr float kBackEntry = 3;

// The keys taken by their code, in the order they are tested: a later one overwrites an earlier one.
constexpr KeyCode kListedKeys[] = {
    KeyCode::Tab,          KeyCode::CapsLock,       KeyCode::LeftShift,     KeyCode::LeftControl,
    KeyCode::LeftAlt,      KeyCode::Space,          KeyCode::RightAlt,      KeyCode::RightControl,
    KeyCode::RightShift,   KeyCode::Return,         KeyCode::Backspace,     KeyCode::LeftArrow,
    KeyCode::RightArrow,   KeyCode::UpArrow,        KeyCode::DownArrow,     KeyCode::Backslash,
    KeyCode::LeftBracket,  KeyCode::RightBracket,   KeyCode::DoubleQuote,   KeyCode::Semicolon,
    KeyCode::Slash,        KeyCode::Period,         KeyCode::Comma,         KeyCode::Equals,
    KeyCode::Minus,        KeyCode::Quote,          KeyCode::BackQuote,     KeyCode::KeypadEnter,
    KeyCode::KeypadDivide, KeyCode::KeypadEquals,   KeyCode::KeypadMinus,   KeyCode::KeypadMultiply,
    KeyCode::KeypadPeriod, KeyCode::KeypadPlus,     KeyCode::Keypad0,       KeyCode::Keypad1,
    KeyCode::Keypad2,      KeyCode::Keypad3,        KeyCode::Keypad4,       KeyCode::Keypad5,
    KeyCode::Keypad6,      KeyCode::Keypad7,        KeyCode::Keypad8,       KeyCode::Keypad9,
    KeyCode::Alpha8,       KeyCode::Alpha9,         KeyCode::Alpha0,        KeyCode::LeftCommand,
    KeyCode::RightCommand,
};

// Axes are numbered from 1, so the search covers JoyAxis1 to JoyAxis20; these names are also what
// gets saved.
std::string AxisName(int number) { return "JoyAxis" + std::to_string(number); }

std::string UpperCase(std::string text) {
    // The unsigned char matters: toupper is undefined for the negative values a plain char may
    // hold.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

void CustomControlsManager::Update() {
    ServeRequests();
    if (setFwumpButton) StepSession();
    // Checked before the search, which causes the two-frame gap. An input found in frame 1 ends
    // the wait here in frame 2, and StepSession sees that and stores it in frame 3.
    if (tempCustom != kNoInput) waitForPress = false;
    // The guard time counts from the start of the session, so the press that chose the menu entry
    // is not taken as the new binding.
    if (timerToAddBuffer > kGuardSeconds && waitForPress) LookForInput();
}

void CustomControlsManager::ServeRequests() {
    CustomControlsRequests& requests = game().customControls;
    if (requests.customControlsMenu_Refresh) {
        CustomControlsMenu_Refresh();
        requests.customControlsMenu_Refresh = false;
    }
    if (requests.customButton_Pressed) {
        SetCustom();
        requests.customButton_Pressed = false;
    }
    if (requests.defaultButton_Pressed) {
        SetDefault();
        requests.defaultButton_Pressed = false;
    }
}

// The input found in one frame is stored in the frame after next.
void CustomControlsManager::StepSession() {
    engine::SetText(PressToSetButton01, kPressInput);
    timerToAddBuffer += time().deltaTime;
    if (!waitForPress) FinishSession();
}

void CustomControlsManager::FinishSession() {
    SavedData& saved = save();
    // Exactly one kind of binding is kept: storing an axis clears the key, and storing a key
    // clears the axis. ShowBinding relies on this when it prefers a non-empty axis.
    if (tempCustom == kAxisInput) {
        saved.fwumpButtonAxis = axisCustom;
        saved.fwumpButton = kNoInput;
    } else {
        saved.fwumpButton = tempCustom;
        saved.fwumpButtonAxis.clear();
    }
    tempCustom = kNoInput;
    setFwumpButton = false;
    waitForPress = false;
    game().customControls.customizing = false;
    // SetCustom does not zero this timer, so the next session's guard time depends on it being
    // done here.
    timerToAddBuffer = 0;
    menu().controlsMenu_Selected = kBackEntry;
    // SetCustom has already saved mode 1, so this replaces the prompt with the new binding and
    // brings the back button back.
    CustomControlsMenu_Refresh();
}

void CustomControlsManager::LookForInput() {
    if (tempCustom == kNoInput) TakeGamepadButton();
    // Called even when a button was found, because it also has to track axis releases. An axis
    // pushed in the same frame therefore replaces the button.
    TakeAxis();
    if (tempCustom == kNoInput) TakeListedKey();
    if (tempCustom == kNoInput) TakeTypedKey();
}

// Only the first gamepad's buttons; the last one pressed wins.
void CustomControlsManager::TakeGamepadButton() {
    for (int button = 0; button < kGamepadButtons; ++button) {
        // Not every number need have a key code, so an empty result is skipped.
        const std::optional<KeyCode> key = engine::JoystickButtonKey(1, button);
        if (key && input().GetKeyDown(*key)) tempCustom = *key;
    }
}

// Only the positive side counts, and no axis again until every axis is released.
void CustomControlsManager::TakeAxis() {
    bool anyPushed = false;
    for (int number = 1; number <= kAxes; ++number) {
        // Any value above 0 is enough to bind here, while ControlsManager needs more than 0.5 to
        // fwump. If two axes are pushed in one frame, the higher number wins.
        if (input().GetAxis(AxisName(number)) <= 0.0f) continue;
        anyPushed = true;
        if (keyDown) continue;
        tempCustom = kAxisInput;
        axisCustom = AxisName(number);
    }
    if (keyDown) {
        // Stays set until a search finds every axis at 0 or below, so an axis held from an earlier
        // binding is not taken again.
        keyDown = anyPushed;
    } else if (anyPushed) {
        keyDown = true;
    }
}

void CustomControlsManager::TakeListedKey() {
    for (const KeyCode key : kListedKeys) {
        if (input().GetKeyDown(key)) tempCustom = key;
    }
}

// Any other key by what it types: "q" binds Q; text that names no key binds nothing.
void CustomControlsManager::TakeTypedKey() {
    if (!input().AnyKeyDown() || input().Text().empty()) return;
    if (const std::optional<KeyCode> key = engine::ParseKeyCode(UpperCase(input().Text()))) tempCustom = *key;
}

void CustomControlsManager::CustomControlsMenu_Refresh() {
    const int mode = save().customControls;
    // Any other saved value leaves the menu as it is.
    if (mode != 0 && mode != 1) return;
    ShowMode(mode == 1);
    SetShown(button_back, true);
    if (mode == 1) ShowBinding();
}

void CustomControlsManager::SetCustom() {
    menu().controlsMenu_Selected = kNoEntry;
    // A leftover input would end the wait in this same frame and be stored as the binding.
    tempCustom = kNoInput;
    ShowMode(true);
    // Hidden for the length of the session; FinishSession shows it again through the refresh.
    SetShown(button_back, false);
    // Custom mode is set before an input is found; the previous binding stays in place until
    // FinishSession overwrites it.
    save().customControls = 1;
    game().customControls.customizing = true;
    setFwumpButton = true;
    waitForPress = true;
}

// The bound key stays stored and keeps working beside the default controls.
void CustomControlsManager::SetDefault() {
    ShowMode(false);
    SetShown(button_back, true);
    save().customControls = 0;
}

void CustomControlsManager::ShowMode(bool custom) {
    // The custom and default widgets are opposites, so one call keeps both pairs consistent.
    SetShown(display_CustomControls, custom);
    SetShown(button_Custom, custom);
    SetShown(display_DefaultControls, !custom);
    SetShown(button_Default, !custom);
}

void CustomControlsManager::ShowBinding() {
    const std::string& axis = save().fwumpButtonAxis;
    engine::SetText(PressToSetButton01, axis.empty() ? std::string(engine::KeyCodeName(save().fwumpButton)) : axis);
}
