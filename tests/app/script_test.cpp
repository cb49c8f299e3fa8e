/*
 * Checks the script parser, which turns lines of "time command arguments" into a list of events,
 * or into an error that names the line and the fault. Good scripts go through ParseOk, which hands
 * back the events for checking one by one. Bad ones are rows of a table, each with the text its
 * error must hold. Two tests load scripts from files, where the path is put in front of the line
 * number. Comments and blank lines give no event but still count as lines.
 */
#include "app/script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using app::Script;
using app::ScriptCommand;
using app::ScriptEvent;
using engine::GamepadAxis;
using engine::GamepadButton;
using engine::KeyCode;

// The returned events belong to holder, so the caller must keep it alive while reading them. After
// a failed parse the static empty list is returned, which gives the reference something lasting to
// point to.
const std::vector<ScriptEvent>& ParseOk(const std::string& text, std::optional<Script>& holder) {
    app::ScriptParseResult result = Script::Parse(text);
    EXPECT_TRUE(result.script) << result.error;
    holder = std::move(result.script);
    static const std::vector<ScriptEvent> none;
    return holder ? holder->Events() : none;
}

TEST(ScriptParse, ReadsEveryCommand) {
    const std::string text =
        "# a comment, then a blank line\n"
        "\n"
        "0 key_down left shift\n"
        "0 key_up LeftShift\n"
        "0.5 key space\n"
        "0.5 mouse_move 10 20.5\n"
        "1 mouse_down\n"
        "1 mouse_up\n"
        "1 click 640 360\n"
        "1.5 click_object Button_Play\n"
        "1.5 touch_begin 3 100 200\n"
        "1.5 touch_move 3 110 190\n"
        "1.5 touch_end 3\n"
        "2 tap_object Button_Options\n"
        "2 pad_connect\n"
        "2 pad_button A Button\n"
        "2 pad_button_down Start\n"
        "2 pad_button_up 7\n"
        "2 pad_axis Joystick Vertical -0.5\n"
        "2 pad_axis RightTrigger 1\n"
        "2 pad_disconnect\n"
        "3 text hello  world\r\n"
        "3 focus_lost\n"
        "3 focus_gained\n"
        "3 dump out/state 1.json\n"
        "3 screenshot shot.png\n"
        "   # indented comment\n"
        "4 quit\n";
    std::optional<Script> script;
    const auto& events = ParseOk(text, script);
    // 28 lines less two comments and one blank line. The checks below go by index, so a wrong
    // count has to stop the test here.
    ASSERT_EQ(events.size(), 25u);

    EXPECT_EQ(events[0].command, ScriptCommand::KeyDown);
    EXPECT_EQ(events[0].key, KeyCode::LeftShift);
    EXPECT_EQ(events[0].line, 3);
    // The two lines spell the key as "left shift" and "LeftShift"; both must give the same code.
    EXPECT_EQ(events[1].key, KeyCode::LeftShift);
    EXPECT_EQ(events[2].command, ScriptCommand::Key);
    EXPECT_EQ(events[2].key, KeyCode::Space);
    EXPECT_DOUBLE_EQ(events[2].seconds, 0.5);
    EXPECT_EQ(events[3].position, glm::vec2(10.0f, 20.5f));
    EXPECT_EQ(events[4].command, ScriptCommand::MouseDown);
    EXPECT_EQ(events[5].command, ScriptCommand::MouseUp);
    EXPECT_EQ(events[6].command, ScriptCommand::Click);
    EXPECT_EQ(events[6].position, glm::vec2(640.0f, 360.0f));
    EXPECT_EQ(events[7].command, ScriptCommand::ClickObject);
    EXPECT_EQ(events[7].text, "Button_Play");
    EXPECT_EQ(events[8].command, ScriptCommand::TouchBegin);
    EXPECT_EQ(events[8].touchId, 3);
    EXPECT_EQ(events[9].position, glm::vec2(110.0f, 190.0f));
    EXPECT_EQ(events[10].command, ScriptCommand::TouchEnd);
    EXPECT_EQ(events[11].command, ScriptCommand::TapObject);
    EXPECT_EQ(events[12].command, ScriptCommand::PadConnect);
    // Written as "A Button" in the script: the longer form of a button's name, with a space, is
    // accepted as well.
    EXPECT_EQ(events[13].button, GamepadButton::A);
    EXPECT_EQ(events[14].button, GamepadButton::Start);
    // The script gives this button as the number 7, the line before gives it by name.
    EXPECT_EQ(events[15].button, GamepadButton::Start);
    // The axis name "Joystick Vertical" holds a space, so the last word of the line is the value
    // and all the words before it are the name.
    EXPECT_EQ(events[16].axis, GamepadAxis::LeftY);
    EXPECT_FLOAT_EQ(events[16].value, -0.5f);
    EXPECT_EQ(events[17].axis, GamepadAxis::RightTrigger);
    EXPECT_EQ(events[18].command, ScriptCommand::PadDisconnect);
    // Text keeps its double space, while the carriage return of a Windows line ending is dropped.
    EXPECT_EQ(events[19].text, "hello  world");
    EXPECT_EQ(events[20].command, ScriptCommand::FocusLost);
    // Focus changes are input to the game; a dump, checked below, is handed back to the runner
    // instead.
    EXPECT_FALSE(events[20].IsRunnerCommand());
    EXPECT_EQ(events[21].command, ScriptCommand::FocusGained);
    EXPECT_EQ(events[22].command, ScriptCommand::Dump);
    // A path runs to the end of the line and may hold spaces.
    EXPECT_EQ(events[22].text, "out/state 1.json");
    EXPECT_TRUE(events[22].IsRunnerCommand());
    EXPECT_EQ(events[23].command, ScriptCommand::Screenshot);
    EXPECT_EQ(events[24].command, ScriptCommand::Quit);
    EXPECT_EQ(events[24].line, 28);
}

// Such a script is valid and simply empty: Parse must return a script, not an error.
TEST(ScriptParse, EmptyAndCommentOnlyScriptsHaveNoEvents) {
    for (const char* text : {"", "\n\n", "# nothing\n  \n#more"}) {
        std::optional<Script> script;
        EXPECT_TRUE(ParseOk(text, script).empty()) << text;
    }
}

// One row of the table of faulty scripts.
struct BadLine {
    std::string script;
    std::string expected;  // the error must hold this, line number included
};

class ScriptErrors : public testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrors, NameTheLineAndTheFault) {
    const app::ScriptParseResult result = Script::Parse(GetParam().script);
    EXPECT_FALSE(result.script);
    // Looks for a part of the message, so a row can leave out the wording that follows.
    EXPECT_NE(result.error.find(GetParam().expected), std::string::npos) << result.error;
}

// The rows go from unknown commands and times to argument counts, names and ranges. Some values
// are readable numbers and still refused: a time of -1 or one earlier than the line before, 1.5 on
// a stick that ends at 1, -0.5 on a trigger that starts at 0, and positions such as 1e300. "nan"
// is refused as a time although common number parsers take it. The last two rows check how a fault
// is quoted: 100 letters are cut to 40 and "...", and the escape character is shown as a question
// mark so that it cannot control a terminal.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptErrors,
    testing::Values(BadLine{"0 quit\n# fine\n1 jump\n", "line 3: unknown command 'jump'"},
                    BadLine{"0.5\n", "line 1: a command must follow the time"},
                    BadLine{"soon key space\n", "line 1: bad time 'soon'"},
                    BadLine{"-1 quit\n", "line 1: time -1 is negative"},
                    BadLine{"nan quit\n", "line 1: bad time 'nan'"},
                    BadLine{"2 quit\n1 quit\n", "line 2: time 1 comes before"},
                    BadLine{"0 key_down\n", "line 1: key_down takes a key name"},
                    BadLine{"0 key_down\tbanana\n", "line 1: unknown key 'banana'"},
                    BadLine{"0 key None\n", "line 1: unknown key 'None'"},
                    BadLine{"0 mouse_move 10\n", "line 1: mouse_move takes X Y, got 1"},
                    BadLine{"0 click 1 2 3\n", "line 1: click takes X Y, got 3"},
                    BadLine{"0 click ten 2\n", "line 1: bad number 'ten' for x"},
                    BadLine{"0 mouse_down now\n", "line 1: mouse_down takes no arguments"},
                    BadLine{"0 quit please\n", "line 1: quit takes no arguments"},
                    BadLine{"0 touch_begin 1 2\n", "line 1: touch_begin takes ID X Y"},
                    BadLine{"0 touch_end -3\n", "line 1: bad touch id '-3'"},
                    BadLine{"0 touch_move x 1 2\n", "line 1: bad touch id 'x'"},
                    BadLine{"0 click_object\n", "line 1: click_object takes an argument"},
                    BadLine{"0 dump\n", "line 1: dump takes an argument"},
                    BadLine{"0 pad_button Z Button\n", "line 1: unknown gamepad button 'Z Button'"},
                    BadLine{"0 pad_button 20\n", "line 1: unknown gamepad button '20'"},
                    BadLine{"0 pad_axis LeftX\n", "line 1: pad_axis takes an axis name and a value"},
                    BadLine{"0 pad_axis HorizontalDpad 1\n", "line 1: unknown gamepad axis 'HorizontalDpad'"},
                    BadLine{"0 pad_axis LeftX far\n", "line 1: bad number 'far'"},
                    BadLine{"0 pad_axis LeftX 1.5\n", "line 1: axis value '1.5' is outside -1..1"},
                    BadLine{"0 pad_axis LeftTrigger -0.5\n", "line 1: axis value '-0.5' is outside 0..1"},
                    BadLine{"0 pad_axis LeftX 1e300\n", "line 1: axis value '1e300' is outside -1..1"},
                    BadLine{"0 click 1e300 0\n", "line 1: x '1e300' is more than a million pixels off"},
                    BadLine{"0 touch_begin 1 0 -2e6\n", "line 1: y '-2e6' is more than a million pixels off"},
                    BadLine{"0 key " + std::string(100, 'k') + "\n", "line 1: unknown key '" + std::string(40, 'k') + "...'"},
                    BadLine{"0 key \x1b[2J\n", "line 1: unknown key '?[2J'"}));

TEST(ScriptLoad, ErrorsNameTheFile) {
    const std::string path = testing::TempDir() + "script_load_bad.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(path) << "0 key space\n\n0.1 fly away\n";
    const app::ScriptParseResult result = Script::Load(path);
    EXPECT_FALSE(result.script);
    // The whole message is compared: the path comes first, and the blank second line is counted.
    EXPECT_EQ(result.error, path + " line 3: unknown command 'fly'");

    const app::ScriptParseResult missing = Script::Load(testing::TempDir() + "no_such_script.txt");
    EXPECT_FALSE(missing.script);
    // A file that cannot be opened has no line to name, so only the reason is looked for.
    EXPECT_NE(missing.error.find("cannot read script"), std::string::npos);
}

TEST(ScriptLoad, AnEndlessFileStopsAtTheLimit) {
    const app::ScriptParseResult endless = Script::Load("/dev/zero");
    EXPECT_FALSE(endless.script);
    EXPECT_EQ(endless.error, "/dev/zero line 1: the script goes on past 16 MiB");
}

}  // namespace
