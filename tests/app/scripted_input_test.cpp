/*
 * Feeds scripts through ScriptedInput into a real engine and checks what a component in the scene
 * sees of them, frame by frame. Play begins each frame on the input, which applies the events that
 * are due and returns the runner's commands, and then lets the engine play the frame. The
 * InputProbe in the scene notes the input state during its Update, and the tests read those notes
 * by frame index. At 60 frames a second an event at time t lands on frame t * 60.
 */
#include "app/scripted_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_test_engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"

namespace {

using app::Script;
using app::ScriptCommand;
using app::ScriptedInput;
using engine::KeyCode;

// Remembers, per frame index, what the game saw of the pointer and the space key.
class InputProbe : public engine::Component {
public:
    // The Down and Up fields are true only in the frame of the change; the Held fields stay true
    // for as long as the key or button is down.
    struct Seen {
        int64_t frame;
        bool spaceDown;
        bool spaceHeld;
        bool mouseDown;
        bool mouseHeld;
        bool mouseUp;
        glm::vec2 mouse;
        int touches;
    };

    void Update() override {
        // The frame count already includes the running frame during Update, so one is taken off to
        // get an index from 0.
        const engine::InputState& in = input();
        seen.push_back({time().frameCount - 1, in.GetKeyDown(KeyCode::Space), in.GetKey(KeyCode::Space),
                        in.GetMouseButtonDown(0), in.GetMouseButton(0), in.GetMouseButtonUp(0), in.MousePosition(),
                        in.TouchCount()});
    }

    std::vector<Seen> seen;
};

class ScriptedInputTest : public AppTestEngine {
protected:
    // The probe joins the scene before any frame is played, so its first entry belongs to frame 0
    // and position and frame index agree, as At() needs.
    ScriptedInputTest() : probe(engine.scene().CreateObject("Probe").AddComponent<InputProbe>()) {}

    Script Parse(const std::string& text) {
        auto result = Script::Parse(text);
        EXPECT_TRUE(result.script) << result.error;
        return result.script.value_or(Script());
    }

    // Frames as the run loop plays them; returns the runner commands due at each frame index.
    std::vector<std::vector<app::ScriptEvent>> Play(ScriptedInput& input, int frames) {
        engine.SetInputSource(&input);
        std::vector<std::vector<app::ScriptEvent>> commands;
        for (int frame = 0; frame < frames; ++frame) {
            // Must come before the engine's frame, or events would be seen one frame late. The
            // start is multiplied out from the index, so rounding errors do not add up over a long
            // run.
            commands.push_back(input.BeginFrame(frame * kFrameTime));
            engine.Frame(static_cast<float>(kFrameTime));
        }
        return commands;
    }

    // Asking for a frame that was not played throws, which fails the test.
    const InputProbe::Seen& At(int64_t frame) const { return probe.seen.at(static_cast<size_t>(frame)); }

    InputProbe& probe;
};

TEST_F(ScriptedInputTest, EventAppliesAtTheFirstFrameWhoseStartReachesItsTime) {
    ScriptedInput input(engine, Parse("0.5 key space\n"));
    Play(input, 33);
    // Confirms that entries and frame indexes line up before the loop relies on it.
    ASSERT_EQ(At(30).frame, 30);
    for (int frame = 0; frame < 33; ++frame) EXPECT_EQ(At(frame).spaceDown, frame == 30) << frame;
    EXPECT_TRUE(At(30).spaceHeld);
    EXPECT_FALSE(At(31).spaceHeld) << "key releases in the next frame";
}

// 0.1 s is frame 6, so the key is held in frames 0 to 5 and is up in frame 6 itself.
TEST_F(ScriptedInputTest, HeldKeyStaysDownUntilItsKeyUpLine) {
    ScriptedInput input(engine, Parse("0 key_down space\n0.1 key_up space\n"));
    Play(input, 8);
    EXPECT_TRUE(At(0).spaceDown);
    EXPECT_TRUE(At(5).spaceHeld);
    EXPECT_FALSE(At(6).spaceHeld);
}

TEST_F(ScriptedInputTest, ClickObjectPressesAtItsScreenPositionAndReleasesNextFrame) {
    engine::GameObject& cameraObject = engine.scene().CreateObject("Main Camera");
    // Moves the camera back along z, away from the button at z = 0, and leaves it centred on the
    // origin, which is pixel (640, 360).
    cameraObject.transform.localPosition = {0.0f, 0.0f, -10.0f};
    cameraObject.AddComponent<engine::Camera>();
    engine.scene().CreateObject("Button_Play").transform.localPosition = {2.0f, 1.0f, 0.0f};

    ScriptedInput input(engine, Parse("0.05 click_object Button_Play\n"));
    Play(input, 6);
    // 720 pixels over 10 units of height: 72 pixels a unit, y down from the top left.
    EXPECT_TRUE(At(3).mouseDown);
    // The button is 2 units to the right and 1 up: x = 640 + 144 = 784 and y = 360 - 72 = 288. The
    // press falls on frame 3, as 0.05 * 60 = 3.
    EXPECT_NEAR(At(3).mouse.x, 640.0f + 2.0f * 72.0f, 0.01f);
    EXPECT_NEAR(At(3).mouse.y, 360.0f - 72.0f, 0.01f);
    EXPECT_FALSE(At(4).mouseHeld);
    EXPECT_TRUE(At(4).mouseUp);
    EXPECT_FALSE(At(2).mouseHeld);
}

TEST_F(ScriptedInputTest, TapObjectTouchesForOneFrame) {
    // Camera and button both stay at their default places, since this test counts touches and does
    // not check where they land.
    engine.scene().CreateObject("Main Camera").AddComponent<engine::Camera>();
    engine.scene().CreateObject("Button_Play");
    ScriptedInput input(engine, Parse("0 tap_object Button_Play\n"));
    Play(input, 3);
    EXPECT_EQ(At(0).touches, 1);
    EXPECT_EQ(At(2).touches, 0);
}

TEST_F(ScriptedInputTest, UnknownOrInactiveObjectLogsAndDoesNothing) {
    engine.scene().CreateObject("Main Camera").AddComponent<engine::Camera>();
    engine.scene().CreateObject("Button_Hidden").SetActive(false);
    std::vector<std::string> lines;
    engine::Log::SetSink([&lines](engine::Log::Level, const std::string& line) { lines.push_back(line); });
    ScriptedInput input(engine, Parse("0 click_object Button_Missing\n0 click_object Button_Hidden\n"));
    // Two frames, so that a release left over from a press that never happened would show up in
    // the second.
    Play(input, 2);
    engine::Log::SetSink({});
    EXPECT_FALSE(At(0).mouseHeld);
    EXPECT_FALSE(At(1).mouseUp);
    // One log line for each of the two faulty clicks: an inactive object is treated like a missing
    // one.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("line 1"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("Button_Missing"), std::string::npos) << lines[0];
}

TEST_F(ScriptedInputTest, RunnerCommandsComeBackAtTheirFrameInScriptOrder) {
    ScriptedInput input(engine, Parse("0.5 key space\n0.5 dump a.json\n0.5 screenshot b.png\n1 quit\n"));
    // 61 frames, because the quit at 1 s is due at index 60.
    const auto commands = Play(input, 61);
    for (int frame = 0; frame < 61; ++frame) {
        // Frame 30 returns two commands, the dump and the screenshot; the key at the same time is
        // applied to the engine and not returned.
        const size_t expected = frame == 30 ? 2u : frame == 60 ? 1u : 0u;
        ASSERT_EQ(commands[static_cast<size_t>(frame)].size(), expected) << frame;
    }
    EXPECT_EQ(commands[30][0].command, ScriptCommand::Dump);
    EXPECT_EQ(commands[30][1].command, ScriptCommand::Screenshot);
    EXPECT_EQ(commands[60][0].command, ScriptCommand::Quit);
    EXPECT_TRUE(At(30).spaceDown) << "input lines at the same time still apply";
}

}  // namespace
