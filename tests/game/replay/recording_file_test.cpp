/*
 * Checks the recorded round format by encoding recordings and decoding the bytes again. One sample
 * recording, filled with many kinds of value, feeds the round trip, the refusals and the
 * comparison with a running build. For the refusals its bytes are edited and, where the edit lies
 * behind the checksum, sealed with a new one so that decoding gets as far as the edit. A failed
 * decode gives no recording and an error text, which the tests search for the reason.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/replay/recording_file.h"

namespace {

using engine::KeyCode;

// A frame time that is a whole number of ticks, unlike 1/60, which has to be kept bit for bit.
float Ticks(int ticks) { return RecordingFile::FrameTimeOfTicks(ticks); }

RecordedFrame Quiet(float frameTime) { return {frameTime, std::nullopt, {}}; }

// A round with something of every kind the format holds.
Recording EveryKind() {
    Recording recording;
    RecordingHeader& header = recording.header;
    header.version = "0.1.0";
    header.build = "17";
    header.levelDigest = "0123456789abcdef";
    header.flavour = PlatformFlavour::Android;
    header.mode = RecordedMode::Challenge;
    header.challenge = 7;
    header.character = 7;
    // Above 2147483647, so a signed 32-bit field would not give it back.
    header.seed = 4000000000u;
    header.screenSize = {1080, 1920};
    header.saved.language = 9;
    header.saved.furthestDistanceTravelled = 12.345678f;
    header.saved.fwumpButton = KeyCode::Joystick3Button7;
    header.saved.fwumpButtonAxis = "JoyAxis3";
    header.saved.bestChallengeTimes[6] = 41.25f;
    header.input.held = {KeyCode::Space, KeyCode::Mouse0};
    header.input.releasingNextFrame = {KeyCode::Return};
    header.input.mousePosition = {12.5f, 700.0f};
    header.input.touches = {{{4, engine::TouchPhase::Moved, {3.0f, 4.0f}, {0.5f, -0.5f}}, engine::TouchPhase::Ended}};
    header.input.pads[2].connected = true;
    header.input.pads[2].axes[1] = -0.75f;
    header.input.screenSize = {1080.0f, 1920.0f};
    header.input.cursorVisible = false;

    std::vector<RecordedFrame>& frames = recording.frames;
    frames.push_back(Quiet(1.0f / 60.0f));                       // not in ticks: bit for bit
    for (int frame = 0; frame < 150; ++frame) frames.push_back(Quiet(1.0f / 60.0f));  // runs past 64
    frames.push_back(Quiet(Ticks(167)));
    frames.push_back(Quiet(Ticks(160)));                         // a small step
    frames.push_back(Quiet(Ticks(900)));                         // a step too large for one byte
    frames.push_back({Ticks(900), glm::ivec2(800, 600), {}});
    // This is frame 155, counting from 0: one frame of 1/60, 150 more, and four in ticks come
    // before it. The round trip test picks it by that number and its events by their place in this
    // list, so both must follow when something is added ahead of them.
    frames.push_back({Ticks(1000),
                      std::nullopt,
                      {engine::KeyEvent{KeyCode::Space, true}, engine::KeyEvent{KeyCode::Joystick8Button19, false},
                       engine::MouseMoveEvent{{-3.25f, 1e6f}}, engine::MouseButtonEvent{2, true},
                       engine::TouchEvent{engine::TouchEventKind::Begin, 7, {1.0f, 2.0f}},
                       engine::TouchEvent{engine::TouchEventKind::Move, 7, {3.0f, 4.0f}},
                       engine::TouchEvent{engine::TouchEventKind::End, 7, {}},
                       engine::TouchEvent{engine::TouchEventKind::Cancel, -2, {}}, engine::TextEvent{"ü 한"},
                       engine::PadConnectionEvent{1, true},
                       engine::PadButtonEvent{1, engine::GamepadButton::Paddle4, true},
                       engine::PadAxisEvent{1, engine::GamepadAxis::RightTrigger, 0.5f},
                       engine::ScreenSizeEvent{1024, 768}}});
    frames.push_back(Quiet(0.0f));
    recording.outcome = {3.5f, 41.25f, 23, true};
    return recording;
}

TEST(RecordingFile, EveryKindOfValueComesBackBitForBit) {
    const Recording recording = EveryKind();
    const std::vector<std::uint8_t> bytes = RecordingFile::Encode(recording);
    const DecodedRecording decoded = RecordingFile::Decode(bytes);
    ASSERT_TRUE(decoded.recording) << decoded.error;
    const Recording& back = *decoded.recording;
    // Equal bytes after a second encoding cover the contents of the events, which the loop below
    // compares by count alone. The checks on single fields cover a value that encoding itself
    // would drop, since both byte strings would then lack it.
    EXPECT_EQ(RecordingFile::Encode(back), bytes);
    EXPECT_EQ(back.header.input, recording.header.input);
    EXPECT_EQ(back.header.saved.Dump(), recording.header.saved.Dump());
    EXPECT_EQ(back.outcome, recording.outcome);
    ASSERT_EQ(back.frames.size(), recording.frames.size());
    for (std::size_t frame = 0; frame < back.frames.size(); ++frame) {
        EXPECT_EQ(back.frames[frame].frameTime, recording.frames[frame].frameTime) << frame;
        EXPECT_EQ(back.frames[frame].screenSize, recording.frames[frame].screenSize) << frame;
        EXPECT_EQ(back.frames[frame].input.size(), recording.frames[frame].input.size()) << frame;
    }
    // Place 8 is the text event, whose letters take more than one byte each in UTF-8; place 10 is
    // the pad button.
    const auto& text = std::get<engine::TextEvent>(back.frames.at(155).input.at(8));
    EXPECT_EQ(text.text, "ü 한");
    EXPECT_EQ(std::get<engine::PadButtonEvent>(back.frames.at(155).input.at(10)).button, engine::GamepadButton::Paddle4);
}

// Ten minutes in a window: frame times a little uneven, a fwump every second or so.
TEST(RecordingFile, ATenMinuteWindowedRoundIsWellUnderOneHundredKilobytes) {
    Recording recording;
    // 36,000 frames of 160 to 174 ticks. Since 7919 leaves 14 when divided by 15, the offset falls
    // by one each frame, 14, 13, 12, and jumps back up after 0, so no two frames in a row take the
    // same time.
    for (int frame = 0; frame < 10 * 60 * 60; ++frame) {
        RecordedFrame played = Quiet(Ticks(160 + (frame * 7919) % 15));
        if (frame % 78 == 0) played.input.push_back(engine::KeyEvent{KeyCode::Space, true});
        if (frame % 78 == 5) played.input.push_back(engine::KeyEvent{KeyCode::Space, false});
        recording.frames.push_back(played);
    }
    const std::size_t size = RecordingFile::Encode(recording).size();
    RecordProperty("bytes", static_cast<int>(size));
    // 50,000 bytes for 36,000 frames is about 1.4 bytes a frame, so a common frame has to fit in
    // one byte.
    EXPECT_LT(size, 50'000u) << size << " bytes";
}

// Needs at least kChecksumBytes bytes; with fewer, the subtraction would wrap to a huge size.
std::vector<std::uint8_t> WithoutChecksum(std::vector<std::uint8_t> bytes) {
    bytes.resize(bytes.size() - RecordingFile::kChecksumBytes);
    return bytes;
}

// Puts a matching checksum on edited bytes. Without it decoding would report damage instead of the
// edit under test.
std::vector<std::uint8_t> Sealed(std::vector<std::uint8_t> bytes) {
    RecordingFile::AppendChecksum(bytes);
    return bytes;
}

TEST(RecordingFile, RefusesWhatIsNotAGoodRecordingSayingWhy) {
    const std::vector<std::uint8_t> good = RecordingFile::Encode(EveryKind());
    std::vector<std::uint8_t> newerFormat = WithoutChecksum(good);
    newerFormat[4] = 2;
    std::vector<std::uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 0x10;
    std::vector<std::uint8_t> trailing = WithoutChecksum(good);
    trailing.push_back(0);
    // The only frame's mark stands where a recording without frames has its outcome.
    const std::size_t outcomeBytes = 10;
    // Without frames and checksum, just header and outcome are left, so taking away the outcome's
    // 10 bytes gives the offset of the first frame's mark. The 10 must follow any change in how
    // the outcome is encoded.
    const std::size_t markAt = WithoutChecksum(RecordingFile::Encode({EveryKind().header, {}, {}})).size() - outcomeBytes;
    std::vector<std::uint8_t> badMark = WithoutChecksum(RecordingFile::Encode({EveryKind().header, {Quiet(0.1f)}, {}}));
    // 0x13 is 19, the number in the expected error.
    badMark[markAt] = 0x13;
    std::vector<std::uint8_t> unknownValue = WithoutChecksum(good);
    const std::string tag = "dat01";
    const auto at = std::search(unknownValue.begin(), unknownValue.end(), tag.begin(), tag.end());
    ASSERT_NE(at, unknownValue.end());
    *(at + 4) = '9';  // "dat09" is no tag of the saved data
    Recording hugeScreen = EveryKind();
    hugeScreen.header.input.screenSize = {1e30f, 720.0f};

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* says;
    };
    // The texts also fix an order of checks: the oversized zeros are to be refused for their size,
    // not for their content. The flipped and cut bytes are left unsealed on purpose, so that the
    // checksum catches them.
    const Case cases[] = {
        {"empty", {}, "too short"},
        {"garbage", std::vector<std::uint8_t>(64, 0x5a), "not a Fwump recording"},
        {"newer format", Sealed(newerFormat), "recording format 2; this build reads format 1"},
        {"cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 40), "damaged or cut short"},
        {"one bit changed", flipped, "damaged or cut short"},
        {"bytes after the end", Sealed(trailing), "bytes after its end"},
        {"unknown frame mark", Sealed(badMark), "frame mark 19"},
        {"unknown saved value", Sealed(unknownValue), "saved value \"dat09\""},
        {"an input screen no window has", RecordingFile::Encode(hugeScreen), "screen size is not from 0 to 65535"},
        {"oversized", std::vector<std::uint8_t>(RecordingFile::kMostBytes + 1, 0), "at most 16 MiB"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const DecodedRecording decoded = RecordingFile::Decode(test.bytes);
        EXPECT_FALSE(decoded.recording);
        EXPECT_NE(decoded.error.find(test.says), std::string::npos) << decoded.error;
    }
}

TEST(RecordingFile, AMismatchNamesTheDifference) {
    const RecordingHeader header = EveryKind().header;
    // An empty text means that the recording suits the build. Otherwise the text can name the
    // recording's own value, such as version 0.1.0 when 0.2.0 is running.
    EXPECT_EQ(RecordingFile::Mismatch(header, "0.1.0", "17", "0123456789abcdef"), "");
    EXPECT_NE(RecordingFile::Mismatch(header, "0.2.0", "17", "0123456789abcdef").find("version 0.1.0"),
              std::string::npos);
    EXPECT_NE(RecordingFile::Mismatch(header, "0.1.0", "18", "0123456789abcdef").find("build \"17\""),
              std::string::npos);
    EXPECT_NE(RecordingFile::Mismatch(header, "0.1.0", "17", "fedcba9876543210").find("other level data"),
              std::string::npos);
}

}  // namespace
