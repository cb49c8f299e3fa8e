#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/gamepad.h"
#include "engine/input/input_configuration.h"
#include "engine/input/input_event.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace engine {

// What one frame's input hands the next: what is held, the keys that go up with the next frame
// (pressed and released within the last one), the pointer, the touches still down, the pads and
// the screen size. A replay that begins in the middle of a game starts its input from it.
struct CarriedInput {
    struct CarriedTouch {
        Touch touch;
        // A touch that began and ended in one frame keeps Began this frame and ends the next.
        std::optional<TouchPhase> endNextFrame;

        bool operator==(const CarriedTouch&) const = default;
    };
    struct CarriedPad {
        bool connected = false;
        std::array<float, kGamepadAxisCount> axes{};

        bool operator==(const CarriedPad&) const = default;
    };

    std::vector<KeyCode> held;
    std::vector<KeyCode> releasingNextFrame;
    glm::vec2 mousePosition{0.0f};
    std::vector<CarriedTouch> touches;
    std::array<CarriedPad, kMaxGamepads> pads{};
    glm::vec2 screenSize{1.0f};
    bool cursorVisible = true;

    bool operator==(const CarriedInput&) const = default;
};

// This frame's input. The platform (SDL event pump or a test script) calls BeginFrame once a
// frame and then feeds the events that arrived since; the game only reads.
//
// Pixel positions have their origin at the top left of the window, y down. Viewport positions
// run 0..1 with the origin at the bottom left, y up, as the camera expects.
class InputState {
public:
    InputState();

    // --- frame advance and events, used by the platform ---

    // Forgets last frame's presses, releases, motion and text; touches move on one phase.
    void BeginFrame();
    // Every event call below is shown to it first; null stops that.
    void SetObserver(InputObserver* watcher) { observer = watcher; }
    void SetScreenSize(int width, int height);

    void OnKeyDown(KeyCode key);
    void OnKeyUp(KeyCode key);
    void OnMouseMove(float x, float y);
    void OnMouseButton(int button, bool down);
    void OnTouchBegin(int fingerId, float x, float y);
    void OnTouchMove(int fingerId, float x, float y);
    void OnTouchEnd(int fingerId);
    void OnTouchCancel(int fingerId);
    void OnText(std::string_view utf8);
    void OnGamepadConnected(int pad, bool connected);
    void OnGamepadButton(int pad, GamepadButton button, bool down);
    // Sticks -1..1 (positive down for the vertical ones), triggers 0..1.
    void OnGamepadAxis(int pad, GamepadAxis axis, float value);
    // The window gained or lost the keyboard focus (minimising loses it).
    void OnFocusChanged(bool hasFocus);

    // The state as this frame leaves it, and back: after Restore the state is as the frame that
    // carried it ended, without that frame's presses, releases, motion and text.
    CarriedInput Carried() const;
    void Restore(const CarriedInput& carried);

    // --- queries, used by the game ---

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    // Full ("Space") or short ("space") names; an unknown name reads as not pressed.
    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;
    // Some key, mouse button or gamepad button went down this frame.
    bool AnyKeyDown() const;

    // Named buttons and axes of the configuration; unknown names read as not pressed and 0.
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    float GetAxis(std::string_view name) const;

    glm::vec2 MousePosition() const { return mousePosition; }
    glm::vec2 MouseViewportPosition() const { return PixelsToViewport(mousePosition); }
    glm::vec2 MouseDelta() const { return mouseDelta; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    int TouchCount() const { return static_cast<int>(touches.size()); }
    const Touch& GetTouch(int index) const { return touches.at(static_cast<std::size_t>(index)).touch; }

    // UTF-8 text typed this frame.
    const std::string& Text() const { return text; }

    bool IsGamepadConnected(int pad) const;
    bool GetGamepadButton(int pad, GamepadButton button) const;
    float GetGamepadAxis(int pad, GamepadAxis axis) const;

    bool HasFocus() const { return focused; }
    // Lost and regained within one frame counts as no change: no frame ran while away.
    bool FocusChangedThisFrame() const { return focused != focusedAtFrameStart; }

    glm::vec2 ScreenSize() const { return screenSize; }
    glm::vec2 PixelsToViewport(glm::vec2 pixels) const;

    // The game's wish; the platform shows or hides the cursor accordingly.
    void SetCursorVisible(bool visible) { cursorVisible = visible; }
    bool CursorVisible() const { return cursorVisible; }

    void SetConfiguration(InputConfiguration config) { configuration = std::move(config); }
    const InputConfiguration& Configuration() const { return configuration; }

private:
    using TrackedTouch = CarriedInput::CarriedTouch;

    using PadState = CarriedInput::CarriedPad;

    using KeySet = std::bitset<kKeyCodeCount>;

    void Notify(const InputEvent& event) {
        if (observer) observer->Saw(event);
    }
    // What the event calls do, without showing it to the observer again.
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void SetPadButton(int pad, GamepadButton button, bool down);
    TrackedTouch* FindTouch(int fingerId);
    void EndTouch(int fingerId, TouchPhase endPhase);
    void AdvanceTouches();
    bool AnyOtherPadHolds(int pad, GamepadButton button) const;
    void ReleaseAllButtons(int pad);
    float ReadAxis(const AxisSource& source) const;
    float ReadAxis(const GamepadAxisSource& source) const;
    float ReadAxis(const KeyPairSource& source) const;
    float ReadAxis(const MouseMotionSource& source) const;
    static bool IsValidPad(int pad) { return pad >= 0 && pad < kMaxGamepads; }

    KeySet held;
    KeySet pressed;
    KeySet released;
    // Pressed and released within one frame: stays held this frame, released at the next.
    KeySet releaseNextFrame;

    glm::vec2 screenSize{1.0f};
    glm::vec2 mousePosition{0.0f};
    glm::vec2 mouseDelta{0.0f};
    std::vector<TrackedTouch> touches;
    std::string text;
    std::array<PadState, kMaxGamepads> pads{};
    bool cursorVisible = true;
    bool focused = true;
    bool focusedAtFrameStart = true;
    InputConfiguration configuration;
    InputObserver* observer = nullptr;
};

}  // namespace engine
