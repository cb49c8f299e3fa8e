/*
 * Turns script text into a list of timed events, or into one message naming the first bad line.
 * Load reads a file up to a size limit and passes it to Parse, which cuts it into lines and hands
 * each to ParseLine. A table maps a command's name to the shape of its arguments, and that shape
 * picks the reader and its checks. The helpers throw LineError, which Parse catches, so callers
 * see a result and not that exception. Event times never decrease from line to line.
 */
#include "app/script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <variant>

#include "engine/input/input_configuration.h"

namespace app {
namespace {

// The shape of what follows a command. Key, Name and PadButton take the whole rest of the line,
// blanks included; the point and touch shapes count separate words.
enum class Arguments { None, Key, Point, Name, TouchPoint, TouchId, PadButton, PadAxis };

// One row of the command table: the word in the script, the event it makes and the shape that
// ReadArguments reads.
struct CommandForm {
    std::string_view name;
    ScriptCommand command;
    Arguments arguments;
};

// Names are compared whole, so the order of rows does not matter and "key" is not mistaken for
// "key_down". A command without a row here is reported as unknown.
constexpr std::array kCommands = {
    CommandForm{"key_down", ScriptCommand::KeyDown, Arguments::Key},
    CommandForm{"key_up", ScriptCommand::KeyUp, Arguments::Key},
    CommandForm{"key", ScriptCommand::Key, Arguments::Key},
    CommandForm{"mouse_move", ScriptCommand::MouseMove, Arguments::Point},
    CommandForm{"mouse_down", ScriptCommand::MouseDown, Arguments::None},
    CommandForm{"mouse_up", ScriptCommand::MouseUp, Arguments::None},
    CommandForm{"click", ScriptCommand::Click, Arguments::Point},
    CommandForm{"click_object", ScriptCommand::ClickObject, Arguments::Name},
    CommandForm{"touch_begin", ScriptCommand::TouchBegin, Arguments::TouchPoint},
    CommandForm{"touch_move", ScriptCommand::TouchMove, Arguments::TouchPoint},
    CommandForm{"touch_end", ScriptCommand::TouchEnd, Arguments::TouchId},
    CommandForm{"tap_object", ScriptCommand::TapObject, Arguments::Name},
    CommandForm{"pad_connect", ScriptCommand::PadConnect, Arguments::None},
    CommandForm{"pad_disconnect", ScriptCommand::PadDisconnect, Arguments::None},
    CommandForm{"pad_button", ScriptCommand::PadButton, Arguments::PadButton},
    CommandForm{"pad_button_down", ScriptCommand::PadButtonDown, Arguments::PadButton},
    CommandForm{"pad_button_up", ScriptCommand::PadButtonUp, Arguments::PadButton},
    CommandForm{"pad_axis", ScriptCommand::PadAxis, Arguments::PadAxis},
    CommandForm{"text", ScriptCommand::Text, Arguments::Name},
    CommandForm{"focus_lost", ScriptCommand::FocusLost, Arguments::None},
    CommandForm{"focus_gained", ScriptCommand::FocusGained, Arguments::None},
    CommandForm{"dump", ScriptCommand::Dump, Arguments::Name},
    CommandForm{"screenshot", ScriptCommand::Screenshot, Arguments::Name},
    CommandForm{"quit", ScriptCommand::Quit, Arguments::None},
};

// What is wrong with one line; Parse adds the line number.
struct LineError {
    // Text for the user without the line number, which the helpers do not know.
    std::string message;
};

// The carriage return counts as blank, so lines ending in CR LF parse like the others. A line feed
// need not, since Parse has already cut the text there.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Narrows the view without copying; the result points into the caller's text and lives no longer
// than it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Removes and returns the first word; `rest` keeps what follows, trimmed.
std::string_view TakeWord(std::string_view& rest) {
    // The word is taken from the very start, so `rest` must arrive trimmed: a leading blank would
    // give an empty word. From "1.5  key  space" it takes "1.5" and leaves "key  space".
    std::size_t end = 0;
    while (end < rest.size() && !IsBlank(rest[end])) ++end;
    const std::string_view word = rest.substr(0, end);
    rest = Trim(rest.substr(end));
    return word;
}

// Runs of blanks separate words as one blank does, because TakeWord trims what it leaves. Empty
// text gives an empty list.
std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) words.push_back(TakeWord(text));
    return words;
}

// A word of the script as a message shows it: short, with control bytes as '?'.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kLongestShown = 40;
    // Cuts by bytes: a word of 41 bytes shows its first 40 followed by "...".
    std::string shown(text.substr(0, kLongestShown));
    for (char& c : shown) {
        // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 letters, would
        // otherwise be negative and turn into '?'.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return "'" + shown + (text.size() > kLongestShown ? "...'" : "'");
}

// Reads the word as one number, or gives nothing when any part of it is left over. It does not
// depend on the locale, and a leading plus sign is refused.
template <class Number>
std::optional<Number> ParseWhole(std::string_view word) {
    Number value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // std::from_chars stops quietly at the first character it cannot use: "1.5s" would give 1.5,
    // so the end must be checked too.
    if (word.empty() || error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

double ParseNumber(std::string_view word, std::string_view what) {
    const auto value = ParseWhole<double>(word);
    // std::from_chars accepts "inf" and "nan" for a double, so being finite is tested separately.
    if (!value || !std::isfinite(*value)) throw LineError{"bad number " + Quoted(word) + " for " + std::string(what)};
    return *value;
}

int ParseTouchId(std::string_view word) {
    const auto id = ParseWhole<int>(word);
    // "-1" parses as an int and fails the range test, while "1.0" already fails to parse because
    // the dot is left over.
    if (!id || *id < 0) throw LineError{"bad touch id " + Quoted(word) + " (a whole number, 0 or more)"};
    return *id;
}

engine::KeyCode ParseKey(std::string_view name) {
    const auto key = engine::ResolveKeyName(name);
    // A name that resolves to the None key is refused like an unknown one, since it would press
    // nothing.
    if (!key || *key == engine::KeyCode::None) throw LineError{"unknown key " + Quoted(name)};
    return *key;
}

// Built on the first call and kept for the rest of the program, so repeated name lookups share one
// configuration.
const engine::InputConfiguration& StandardConfiguration() {
    static const engine::InputConfiguration configuration = engine::InputConfiguration::Standard();
    return configuration;
}

// A configuration name that is bound to a gamepad button ("A Button").
std::optional<engine::GamepadButton> ConfiguredPadButton(std::string_view name) {
    const auto key = StandardConfiguration().FindButton(name);
    if (!key) return std::nullopt;
    const auto first = engine::KeyCodeIndex(engine::KeyCode::JoystickButton0);
    const auto index = engine::KeyCodeIndex(*key);
    // A name bound to a key outside the gamepad's block of key codes is no gamepad button here.
    if (index < first || index >= first + engine::kGamepadButtonCount) return std::nullopt;
    // Relies on both enumerations listing the buttons in the same order: the code two after
    // JoystickButton0 becomes the button with value 2.
    return static_cast<engine::GamepadButton>(index - first);
}

engine::GamepadButton ParsePadButton(std::string_view name) {
    // The gamepad's own button names win over configuration names when both know the word.
    if (const auto button = engine::ParseGamepadButton(name)) return *button;
    if (const auto button = ConfiguredPadButton(name)) return *button;
    throw LineError{"unknown gamepad button " + Quoted(name)};
}

// A configuration name that reads a stick or trigger ("Joystick Horizontal").
std::optional<engine::GamepadAxis> ConfiguredPadAxis(std::string_view name) {
    const engine::AxisSource* source = StandardConfiguration().FindAxis(name);
    if (!source) return std::nullopt;
    // An axis may have another kind of source, which has no gamepad axis to give.
    const auto* padAxis = std::get_if<engine::GamepadAxisSource>(source);
    if (!padAxis) return std::nullopt;
    return padAxis->axis;
}

engine::GamepadAxis ParsePadAxis(std::string_view name) {
    if (const auto axis = engine::ParseGamepadAxis(name)) return *axis;
    if (const auto axis = ConfiguredPadAxis(name)) return *axis;
    throw LineError{"unknown gamepad axis " + Quoted(name)};
}

bool IsTrigger(engine::GamepadAxis axis) {
    return axis == engine::GamepadAxis::LeftTrigger || axis == engine::GamepadAxis::RightTrigger;
}

void ExpectWordCount(const CommandForm& form, const std::vector<std::string_view>& words, std::size_t count,
                     std::string_view usage) {
    // Giving "click 10" yields "click takes X Y, got 1 argument(s)".
    if (words.size() != count) {
        throw LineError{std::string(form.name) + " takes " + std::string(usage) + ", got " +
                        std::to_string(words.size()) + " argument(s)"};
    }
}

// Far beyond any screen, yet well inside a float.
constexpr double kFarthestPixel = 1e6;

float ParsePixel(std::string_view word, std::string_view what) {
    const double pixel = ParseNumber(word, what);
    // Tested on the double, before narrowing: a value like 1e300 does not fit a float. Exactly a
    // million, on either side of zero, is still accepted.
    if (std::abs(pixel) > kFarthestPixel) {
        throw LineError{std::string(what) + " " + Quoted(word) + " is more than a million pixels off the screen"};
    }
    return static_cast<float>(pixel);
}

void ReadPoint(std::string_view x, std::string_view y, ScriptEvent& event) {
    // Braces evaluate from left to right, so with two bad coordinates the message is about x.
    event.position = {ParsePixel(x, "x"), ParsePixel(y, "y")};
}

void ReadPadAxis(const CommandForm& form, std::string_view rest, ScriptEvent& event) {
    // Axis names may contain blanks, so the value is what follows the last one: "Joystick
    // Horizontal -0.5" splits into "Joystick Horizontal" and "-0.5". A single word has no blank
    // and is refused.
    const std::size_t valueStart = rest.find_last_of(" \t");
    if (rest.empty() || valueStart == std::string_view::npos) {
        throw LineError{std::string(form.name) + " takes an axis name and a value"};
    }
    event.axis = ParsePadAxis(Trim(rest.substr(0, valueStart)));
    const double value = ParseNumber(rest.substr(valueStart + 1), "the axis value");
    // Triggers rest at 0 and sticks at their middle, so -0.5 is valid for a stick and refused for
    // a trigger.
    const double lowest = IsTrigger(event.axis) ? 0.0 : -1.0;
    if (value < lowest || value > 1.0) {
        throw LineError{"axis value " + Quoted(rest.substr(valueStart + 1)) + " is outside " +
                        (IsTrigger(event.axis) ? "0..1" : "-1..1")};
    }
    event.value = static_cast<float>(value);
}

void ReadArguments(const CommandForm& form, std::string_view rest, ScriptEvent& event) {
    // Needed for the counted shapes only; the others read `rest` whole, so "click_object Play
    // Button" names one object.
    const std::vector<std::string_view> words = SplitWords(rest);
    switch (form.arguments) {
        case Arguments::None:
            ExpectWordCount(form, words, 0, "no arguments");
            break;
        case Arguments::Point:
            ExpectWordCount(form, words, 2, "X Y");
            ReadPoint(words[0], words[1], event);
            break;
        case Arguments::TouchPoint:
            ExpectWordCount(form, words, 3, "ID X Y");
            event.touchId = ParseTouchId(words[0]);
            ReadPoint(words[1], words[2], event);
            break;
        case Arguments::TouchId:
            ExpectWordCount(form, words, 1, "ID");
            event.touchId = ParseTouchId(words[0]);
            break;
        case Arguments::Key:
            if (rest.empty()) throw LineError{std::string(form.name) + " takes a key name"};
            event.key = ParseKey(rest);
            break;
        case Arguments::PadButton:
            if (rest.empty()) throw LineError{std::string(form.name) + " takes a gamepad button name"};
            event.button = ParsePadButton(rest);
            break;
        case Arguments::PadAxis:
            ReadPadAxis(form, rest, event);
            break;
        case Arguments::Name:
            if (rest.empty()) throw LineError{std::string(form.name) + " takes an argument"};
            // The event keeps its own copy, because `rest` is a view into the script text, which
            // need not outlive parsing.
            event.text = std::string(rest);
            break;
    }
}

const CommandForm& FindCommand(std::string_view name) {
    for (const CommandForm& form : kCommands) {
        if (form.name == name) return form;
    }
    throw LineError{"unknown command " + Quoted(name)};
}

double ParseTime(std::string_view word, double previousSeconds) {
    const auto seconds = ParseWhole<double>(word);
    // Not left to ParseNumber, so that the message speaks of a time.
    if (!seconds || !std::isfinite(*seconds)) throw LineError{"bad time " + Quoted(word)};
    if (*seconds < 0.0) throw LineError{"time " + std::string(word) + " is negative"};
    // Equal times are allowed, and such events keep the order of their lines. Going back is
    // refused: after a line at 2, one at 1.5 fails.
    if (*seconds < previousSeconds) {
        std::ostringstream message;
        message << "time " << word << " comes before the previous line's " << previousSeconds;
        throw LineError{message.str()};
    }
    return *seconds;
}

// Expects a trimmed line that is not empty. "2 tap_object Play" gives the time 2, the command
// tap_object and the rest "Play".
ScriptEvent ParseLine(std::string_view line, double previousSeconds) {
    std::string_view rest = line;
    const std::string_view timeWord = TakeWord(rest);
    const std::string_view commandWord = TakeWord(rest);
    ScriptEvent event;
    // The time is judged before the command, so a line that lacks its time is reported as having a
    // bad one.
    event.seconds = ParseTime(timeWord, previousSeconds);
    if (commandWord.empty()) throw LineError{"a command must follow the time"};
    const CommandForm& form = FindCommand(commandWord);
    event.command = form.command;
    ReadArguments(form, rest, event);
    return event;
}

}  // namespace

// True for the commands the run loop carries out itself, which are no input to the game.
bool ScriptEvent::IsRunnerCommand() const {
    return command == ScriptCommand::Dump || command == ScriptCommand::Screenshot || command == ScriptCommand::Quit;
}

ScriptParseResult Script::Parse(std::string_view text) {
    Script script;
    int lineNumber = 0;
    double previousSeconds = 0.0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // On a last line without a line feed, `end` is npos and substr takes all that remains.
        const std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++lineNumber;
        // A '#' opens a comment only as the first character after blanks; later in a line it
        // belongs to the arguments.
        if (line.empty() || line.front() == '#') continue;
        try {
            ScriptEvent event = ParseLine(line, previousSeconds);
            event.line = lineNumber;
            previousSeconds = event.seconds;
            script.events.push_back(std::move(event));
        } catch (const LineError& error) {
            // The first bad line ends parsing, and the events read so far are dropped rather than
            // returned as half a script.
            return {std::nullopt, "line " + std::to_string(lineNumber) + ": " + error.message};
        }
    }
    return {std::move(script), {}};
}

ScriptParseResult Script::Load(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    std::string contents;
    // Reads one chunk past the limit, so that an endless stream (a pipe, a device) is told by its size.
    std::array<char, 1 << 16> chunk;
    // Tests the byte count and not the stream, because the last, shorter read sets the fail state
    // yet still delivers bytes. The next read then delivers none and ends the loop.
    while (contents.size() <= kMostBytes && input.read(chunk.data(), chunk.size()).gcount() > 0) {
        contents.append(chunk.data(), static_cast<std::size_t>(input.gcount()));
    }
    if (contents.size() > kMostBytes) {
        const auto lines = std::count(contents.begin(), contents.begin() + kMostBytes, '\n');
        return {std::nullopt, file.string() + " line " + std::to_string(lines + 1) + ": the script goes on past " +
                                  std::to_string(kMostBytes >> 20) + " MiB"};
    }
    // Reaching the end sets eof along with the fail state, so a normal finish passes. A file that
    // did not open has failed without eof.
    if (!input && !input.eof()) return {std::nullopt, "cannot read script " + file.string()};
    ScriptParseResult result = Parse(contents);
    if (!result.script) result.error = file.string() + " " + result.error;
    return result;
}

// As events are in time order, the first match is also the earliest. The pointer refers into this
// script's list and holds only while the list is unchanged; null means there is no such command.
const ScriptEvent* Script::FirstWith(ScriptCommand command) const {
    for (const ScriptEvent& event : events) {
        if (event.command == command) return &event;
    }
    return nullptr;
}

}  // namespace app
