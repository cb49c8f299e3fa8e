#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/gamepad.h"
#include "engine/input/key_code.h"

namespace app {

enum class ScriptCommand {
    KeyDown, KeyUp, Key,
    MouseMove, MouseDown, MouseUp, Click, ClickObject,
    TouchBegin, TouchMove, TouchEnd, TapObject,
    PadConnect, PadDisconnect, PadButton, PadButtonDown, PadButtonUp, PadAxis,
    Text,
    FocusLost, FocusGained,
    Dump, Screenshot, Quit,
};

// One line of a script. Only the fields its command uses are set.
struct ScriptEvent {
    double seconds = 0.0;
    int line = 0;
    ScriptCommand command = ScriptCommand::Quit;
    engine::KeyCode key = engine::KeyCode::None;
    engine::GamepadButton button = engine::GamepadButton::A;
    engine::GamepadAxis axis = engine::GamepadAxis::LeftX;
    glm::vec2 position{0.0f};  // screen pixels, from the top left, y down
    int touchId = 0;
    float value = 0.0f;
    std::string text;  // object name, file name or typed text

    // dump, screenshot and quit are the runner's business, not input.
    bool IsRunnerCommand() const;
};

struct ScriptParseResult;

// A timed list of input events and runner commands, one per line:
//
//     <seconds> <command> [arguments]
//
// Blank lines and lines starting with '#' are skipped. Times never decrease. Arguments that
// are names (keys, gamepad buttons, objects, files) and the typed text take the rest of the
// line, so they may hold spaces. Keys: key-code names ("Space", "LeftShift") or short names
// ("space", "left shift", "up"). Gamepad buttons: "A", "B", "X", "Y", "LeftShoulder", ...
// "Start", "DpadUp", ... a number 0..19, or the input configuration's "A Button",
// "Start Button" and the like. Gamepad axes: "LeftX", "LeftY", "RightX", "RightY",
// "LeftTrigger", "RightTrigger" or the configuration's stick axes ("Joystick Horizontal",
// "JoyAxis3", ...), then the value (-1..1, triggers 0..1). Every gamepad line acts on gamepad one.
class Script {
public:
    // Far more than any scripted run needs, and little enough to hold in memory.
    static constexpr std::size_t kMostBytes = 16 << 20;

    // Errors name the line: "line 3: unknown command 'jump'".
    static ScriptParseResult Parse(std::string_view text);
    // Errors name the file too: "moves.txt line 3: ..."; a file longer than kMostBytes is refused.
    static ScriptParseResult Load(const std::filesystem::path& file);

    const std::vector<ScriptEvent>& Events() const { return events; }
    const ScriptEvent* FirstWith(ScriptCommand command) const;

private:
    std::vector<ScriptEvent> events;
};

struct ScriptParseResult {
    std::optional<Script> script;
    std::string error;
};

}  // namespace app
