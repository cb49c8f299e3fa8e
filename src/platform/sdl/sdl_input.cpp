/*
 * Drains SDL's event queue on each Poll and passes the events it can translate to InputState,
 * while quit requests and the latest window size go back in the result. Devices holds what must
 * outlast a poll: the open controllers by slot, the ids given to fingers and the last cursor
 * setting. Events reach the state in queue order, so a resize affects the touch positions that
 * follow it. SDL's own controller and finger ids stop here: the state sees slot numbers and small
 * finger ids instead.
 */
#include "platform/sdl/sdl_input.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <SDL.h>

#include "engine/core/log.h"
#include "platform/sdl/sdl_input_mapping.h"

namespace engine {
namespace {

// Runs once the controller subsystem has started. An unset or empty variable leaves SDL's built-in
// mappings alone in use.
void LoadMappingsFromEnvironment() {
    const char* path = SDL_getenv("SDL_GAMECONTROLLERCONFIG_FILE");
    if (path == nullptr || path[0] == '\0') return;
    const int added = SDL_GameControllerAddMappingsFromFile(path);
    if (added < 0) {
        Log::Warning(std::string("input: cannot read gamepad mappings from '") + path + "' (" + SDL_GetError() +
                     "); using the built-in mappings");
        return;
    }
    Log::Info("input: " + std::to_string(added) + " gamepad mappings added from '" + path + "'");
}

}  // namespace

struct SdlInput::Devices {
    bool controllersReady = false;
    // The index is the pad number the state sees; null marks a free slot.
    std::array<SDL_GameController*, kMaxGamepads> pads{};
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;
    // Empty until the first ApplyCursor, so that call always reaches SDL.
    std::optional<bool> cursorShown;

    // Button, axis and removal events name a controller by instance id, so each open handle is
    // asked for its own.
    std::optional<int> PadOf(SDL_JoystickID instance) const {
        for (int pad = 0; pad < kMaxGamepads; ++pad) {
            if (pads[pad] != nullptr && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads[pad])) == instance) {
                return pad;
            }
        }
        return std::nullopt;
    }

    // SDL's added event carries a device index and its removed event an instance id, hence the
    // different parameters of Open and Close.
    void Open(int deviceIndex, InputState& state) {
        // SDL can announce a controller that is already open; without this check it would take a
        // second slot.
        if (PadOf(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
        // The lowest free slot is reused: with pads 0 and 2 open, the next one becomes 1 and the
        // others keep their numbers.
        const auto slot = std::find(pads.begin(), pads.end(), nullptr);
        if (slot == pads.end()) {
            Log::Warning("input: more than " + std::to_string(kMaxGamepads) + " gamepads; ignoring the new one");
            return;
        }
        SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
        if (controller == nullptr) {
            Log::Warning(std::string("input: cannot open gamepad: ") + SDL_GetError());
            return;
        }
        *slot = controller;
        const int pad = static_cast<int>(slot - pads.begin());
        Log::Info("input: gamepad " + std::to_string(pad + 1) + " connected: " +
                  (SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "unnamed"));
        state.OnGamepadConnected(pad, true);
    }

    void Close(SDL_JoystickID instance, InputState& state) {
        // The slot is looked up before closing, as PadOf needs the live handle. A controller that
        // never got a slot is ignored.
        const auto pad = PadOf(instance);
        if (!pad) return;
        SDL_GameControllerClose(pads[*pad]);
        pads[*pad] = nullptr;
        Log::Info("input: gamepad " + std::to_string(*pad + 1) + " disconnected");
        state.OnGamepadConnected(*pad, false);
    }

    // Small ids, lowest free first, as the game expects of finger ids.
    int FingerId(SDL_TouchID touch, SDL_FingerID finger) {
        const auto key = std::make_pair(touch, finger);
        if (const auto found = fingers.find(key); found != fingers.end()) return found->second;
        // Counts up past the ids in use: with 0 and 2 taken, the new finger gets 1.
        int id = 0;
        while (std::any_of(fingers.begin(), fingers.end(), [id](const auto& entry) { return entry.second == id; })) ++id;
        fingers.emplace(key, id);
        return id;
    }

    // Frees the id for the next finger. An unknown finger gives nothing, so a lift that arrives
    // after CancelAllTouches does not end the touch a second time.
    std::optional<int> ReleaseFinger(SDL_TouchID touch, SDL_FingerID finger) {
        const auto found = fingers.find(std::make_pair(touch, finger));
        if (found == fingers.end()) return std::nullopt;
        const int id = found->second;
        fingers.erase(found);
        return id;
    }

    void CancelAllTouches(InputState& state) {
        for (const auto& entry : fingers) state.OnTouchCancel(entry.second);
        fingers.clear();
    }

    void OnFinger(const SDL_TouchFingerEvent& finger, InputState& state) {
        // SDL gives finger positions as fractions of the window: x 0.5 on a screen 1920 wide
        // becomes 960.
        const glm::vec2 at = glm::vec2(finger.x, finger.y) * state.ScreenSize();
        if (finger.type == SDL_FINGERUP) {
            if (const auto id = ReleaseFinger(finger.touchId, finger.fingerId)) state.OnTouchEnd(*id);
        } else if (finger.type == SDL_FINGERDOWN) {
            state.OnTouchBegin(FingerId(finger.touchId, finger.fingerId), at.x, at.y);
        } else {
            state.OnTouchMove(FingerId(finger.touchId, finger.fingerId), at.x, at.y);
        }
    }

    void OnControllerButton(const SDL_ControllerButtonEvent& event, InputState& state) const {
        const auto pad = PadOf(event.which);
        const auto button = GamepadButtonFromSdl(event.button);
        // Both lookups must succeed, so a pad without a slot or a button without a counterpart is
        // dropped.
        if (pad && button) state.OnGamepadButton(*pad, *button, event.state == SDL_PRESSED);
    }

    void OnControllerAxis(const SDL_ControllerAxisEvent& event, InputState& state) const {
        const auto pad = PadOf(event.which);
        const auto axis = GamepadAxisFromSdl(event.axis);
        if (pad && axis) state.OnGamepadAxis(*pad, *axis, GamepadAxisValueFromSdl(event.value));
    }

    void ApplyCursor(bool visible) {
        if (cursorShown == visible) return;
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        cursorShown = visible;
    }
};

namespace {

void HandleKey(const SDL_KeyboardEvent& key, InputState& state) {
    // Repeats of a held key are dropped, so one press gives one OnKeyDown; typed text comes
    // separately through SDL_TEXTINPUT.
    if (key.repeat != 0) return;
    const auto code = KeyCodeFromSdl(key.keysym);
    if (!code) return;
    if (key.type == SDL_KEYDOWN) {
        state.OnKeyDown(*code);
    } else {
        state.OnKeyUp(*code);
    }
}

void HandleMouseButton(const SDL_MouseButtonEvent& button, InputState& state) {
    // The position goes first so that the click lands where it happened, even with no motion event
    // before it.
    state.OnMouseMove(static_cast<float>(button.x), static_cast<float>(button.y));
    if (const auto number = MouseButtonFromSdl(button.button)) state.OnMouseButton(*number, button.state == SDL_PRESSED);
}

void HandleWindow(const SDL_WindowEvent& window, InputState& state, InputPollResult& result) {
    if (window.event == SDL_WINDOWEVENT_CLOSE) result.quitRequested = true;
    // A minimised window may keep the focus on some desktops; the player is away all the same.
    if (window.event == SDL_WINDOWEVENT_FOCUS_LOST || window.event == SDL_WINDOWEVENT_MINIMIZED) {
        state.OnFocusChanged(false);
    }
    if (window.event == SDL_WINDOWEVENT_FOCUS_GAINED || window.event == SDL_WINDOWEVENT_RESTORED) {
        state.OnFocusChanged(true);
    }
    // SDL sends this for resizes by the user and by the program alike. Of several in one poll,
    // resizedTo keeps the last.
    if (window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        state.SetScreenSize(window.data1, window.data2);
        result.resizedTo = glm::ivec2(window.data1, window.data2);
    }
}

}  // namespace

SdlInput::SdlInput() : devices(std::make_unique<Devices>()) {
    // On failure controllersReady stays false, so the destructor does not quit a subsystem that
    // never started; Poll still serves keyboard, mouse and touch.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("input: no gamepad support: ") + SDL_GetError());
        return;
    }
    devices->controllersReady = true;
    LoadMappingsFromEnvironment();
}

SdlInput::~SdlInput() {
    // Controllers are closed while their subsystem still runs.
    for (SDL_GameController* controller : devices->pads) {
        if (controller != nullptr) SDL_GameControllerClose(controller);
    }
    if (devices->controllersReady) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

InputPollResult SdlInput::Poll(InputState& state) {
    devices->ApplyCursor(state.CursorVisible());
    InputPollResult result;
    SDL_Event event;
    // Runs until the queue is empty. SDL wants this on the thread that set up video.
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT: result.quitRequested = true; break;
            case SDL_WINDOWEVENT:
                HandleWindow(event.window, state, result);
                // Fingers lifted while we are away would never end.
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) devices->CancelAllTouches(state);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: HandleKey(event.key, state); break;
            case SDL_TEXTINPUT: state.OnText(event.text.text); break;
            case SDL_MOUSEMOTION:
                state.OnMouseMove(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: HandleMouseButton(event.button, state); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: devices->OnFinger(event.tfinger, state); break;
            case SDL_CONTROLLERDEVICEADDED: devices->Open(event.cdevice.which, state); break;
            case SDL_CONTROLLERDEVICEREMOVED: devices->Close(event.cdevice.which, state); break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: devices->OnControllerButton(event.cbutton, state); break;
            case SDL_CONTROLLERAXISMOTION: devices->OnControllerAxis(event.caxis, state); break;
            default: break;
        }
    }
    return result;
}

bool SdlInput::Rumble(int pad, float lowFrequency, float highFrequency, int milliseconds) {
    if (pad < 0 || pad >= kMaxGamepads || devices->pads[pad] == nullptr) return false;
    const auto strength = [](float value) { return static_cast<Uint16>(std::clamp(value, 0.0f, 1.0f) * 0xFFFF); };
    // A negative duration becomes 0 first; cast directly, -1 would be 4294967295 milliseconds.
    return SDL_GameControllerRumble(devices->pads[pad], strength(lowFrequency), strength(highFrequency),
                                    static_cast<Uint32>(std::max(milliseconds, 0))) == 0;
}

}  // namespace engine
