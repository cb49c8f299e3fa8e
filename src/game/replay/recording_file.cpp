/*
 * Turns a recording into bytes and back: header, frame count, frame entries, outcome, then a
 * checksum over all that precedes it. The read functions take values in the order the write
 * functions put them out, so a change on one side needs its twin on the other. FrameWriter and
 * FrameReader each keep the previous frame's time, because the short entries are stated relative
 * to it. While reading, the ByteReader holds the failure message, the helpers pass back false or
 * nullopt, and Decode turns that into one problem text.
 */
#include "game/replay/recording_file.h"

#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "engine/core/digest.h"
#include "engine/storage/byte_codec.h"
#include "game/replay/daily_track.h"

namespace {

using engine::ByteReader;
using engine::ByteWriter;

constexpr std::array<std::uint8_t, 4> kMagic = {'F', 'W', 'R', 'P'};
// Limit for the header's texts, for the names of record values and for their text values; typed
// text has a limit of its own.
constexpr std::size_t kLongestName = 64;
// Bounds the count a record may claim before any of its values is read.
constexpr std::size_t kMostRecordValues = 512;
constexpr int kMostCharacters = 64;
// Largest width or height accepted, both for the renderer's size and for the input's.
constexpr int kLargestScreen = 65535;
constexpr std::int64_t kLongestFrameTicks = 1000;  // the engine's 0.1 s

// The first byte of each frame's entry.
constexpr std::uint8_t kQuietFrame = 0x80;  // | the tick difference, sign folded, from -64 to 63
// The marks are tested from the highest bit down: 0x80 and above is a quiet step, 0x40 to 0x7f a
// run, 0x20 to 0x2f a full frame. Bytes outside these ranges are refused.
constexpr std::uint8_t kQuietRun = 0x40;    // | count - 1: up to 64 frames like the one before
constexpr std::uint8_t kFullFrame = 0x20;   // | what follows:
// The low four bits of a full entry name the parts behind it, which come in the order time, screen
// size, input. With neither time bit set, the frame has the same time as the one before.
constexpr std::uint8_t kTicksFollow = 0x01;
constexpr std::uint8_t kBitsFollow = 0x02;
constexpr std::uint8_t kScreenFollows = 0x04;
constexpr std::uint8_t kInputFollows = 0x08;
// Six bits hold count - 1, so the values 0 to 63 stand for 1 to 64 frames.
constexpr std::size_t kLongestRun = 64;
// A folded step has to fit in seven bits: 63 folds to 126, but 64 would fold to 128 and run into
// the mark bit.
constexpr std::int64_t kLargestQuietStep = 63;

// These numbers are stored in recordings. A new kind belongs at the end, since inserting one would
// change the meaning of bytes already written.
enum class EventKind : std::uint8_t {
    KeyDown = 1,
    KeyUp,
    MouseMove,
    MouseButton,
    TouchBegin,
    TouchMove,
    TouchEnd,
    TouchCancel,
    Text,
    PadConnection,
    PadButton,
    PadAxis,
    ScreenSize,
};

// Puts the sign in the lowest bit so that small steps give small numbers: 0, -1, 1, -2, 2 become
// 0, 1, 2, 3, 4. For a negative value the right shift gives all ones, which inverts the doubled
// value.
std::uint64_t FoldSign(std::int64_t value) {
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

// A time counts as ticks only if the ticks give back exactly the same float and lie from 0 to
// kLongestFrameTicks. Any other time gets nullopt and is stored as a float, so rounding does not
// alter a replay.
std::optional<std::int64_t> TicksOf(float frameTime) {
    const std::int64_t ticks = std::llround(static_cast<double>(frameTime) / RecordingFile::kFrameTimeTick);
    if (ticks < 0 || ticks > kLongestFrameTicks || RecordingFile::FrameTimeOfTicks(ticks) != frameTime) {
        return std::nullopt;
    }
    return ticks;
}

std::uint64_t ChecksumOf(std::span<const std::uint8_t> bytes) { return engine::Digest().Add(bytes).Value(); }

// --- writing ---

void WriteValue(ByteWriter& out, bool value) { out.Byte(value ? 1 : 0); }
// The field's declared type picks the overload, so a record field of a new type needs both a
// WriteValue and a ReadValue that agree on the encoding.
void WriteValue(ByteWriter& out, std::int32_t value) { out.Signed(value); }
void WriteValue(ByteWriter& out, float value) { out.Float(value); }
void WriteValue(ByteWriter& out, engine::KeyCode value) { out.Unsigned(engine::KeyCodeIndex(value)); }
void WriteValue(ByteWriter& out, const std::string& value) { out.Text(value); }
// No count goes out: the reader fills as many times as its own ChallengeTimes holds, so a change
// of that length changes the format.
void WriteValue(ByteWriter& out, const ChallengeTimes& times) {
    for (const float time : times) out.Float(time);
}

// A record as its values by name: the saved data's stored ones by their tag in the save file.
#define FWUMP_COUNT_FIELD(type, name, initial) +1
#define FWUMP_COUNT_STORED(type, name, initial, tag) +1
// The member's name goes out before its value and is what the reader looks up, so renaming a
// member makes earlier recordings unreadable.
#define FWUMP_WRITE_FIELD(type, name, initial) \
    out.Text(#name);                           \
    WriteValue(out, record.name);
// The tag stands in for the member's name here, so the member can be renamed as long as the tag
// stays.
#define FWUMP_WRITE_STORED(type, name, initial, tag) \
    out.Text(tag);                                   \
    WriteValue(out, record.name);

void WriteRecord(ByteWriter& out, const SavedData& record) {
    // The macros expand to 0 +1 +1 and so on, one for each field, so the count follows the field
    // list: three fields give 3.
    out.Unsigned(0 FWUMP_SAVED_DATA_FIELDS(FWUMP_COUNT_STORED, FWUMP_COUNT_FIELD));
    FWUMP_SAVED_DATA_FIELDS(FWUMP_WRITE_STORED, FWUMP_WRITE_FIELD)
}

void WriteRecord(ByteWriter& out, const ControlState& record) {
    out.Unsigned(0 FWUMP_CONTROL_STATE_FIELDS(FWUMP_COUNT_FIELD));
    FWUMP_CONTROL_STATE_FIELDS(FWUMP_WRITE_FIELD)
}

void WriteRecord(ByteWriter& out, const TutorialState& record) {
    out.Unsigned(0 FWUMP_TUTORIAL_STATE_FIELDS(FWUMP_COUNT_FIELD));
    FWUMP_TUTORIAL_STATE_FIELDS(FWUMP_WRITE_FIELD)
}

#undef FWUMP_COUNT_FIELD
#undef FWUMP_COUNT_STORED
#undef FWUMP_WRITE_FIELD
#undef FWUMP_WRITE_STORED

void WriteKeys(ByteWriter& out, const std::vector<engine::KeyCode>& keys) {
    out.Unsigned(keys.size());
    for (const engine::KeyCode key : keys) out.Unsigned(engine::KeyCodeIndex(key));
}

void WritePhase(ByteWriter& out, std::optional<engine::TouchPhase> phase) {
    out.Byte(phase ? static_cast<std::uint8_t>(static_cast<int>(*phase) + 1) : 0);
}

void WriteCarried(ByteWriter& out, const engine::CarriedInput& input) {
    WriteKeys(out, input.held);
    WriteKeys(out, input.releasingNextFrame);
    out.Float(input.mousePosition.x);
    out.Float(input.mousePosition.y);
    out.Unsigned(input.touches.size());
    for (const auto& [touch, endNextFrame] : input.touches) {
        out.Signed(touch.fingerId);
        WritePhase(out, touch.phase);
        for (const float value : {touch.position.x, touch.position.y, touch.deltaPosition.x, touch.deltaPosition.y}) {
            out.Float(value);
        }
        WritePhase(out, endNextFrame);
    }
    // Unlike the touches, pads and their axes go out without a count. The reader walks the pads of
    // its own CarriedInput, so both sides must have the same number.
    for (const auto& pad : input.pads) {
        out.Byte(pad.connected ? 1 : 0);
        for (const float axis : pad.axes) out.Float(axis);
    }
    out.Float(input.screenSize.x);
    out.Float(input.screenSize.y);
    out.Byte(input.cursorVisible ? 1 : 0);
}

void WriteHeader(ByteWriter& out, const RecordingHeader& header) {
    // The mark and the format byte come first so that Decode can turn away a foreign file or
    // another format before it reads anything that depends on the layout.
    out.Raw(kMagic);
    out.Byte(RecordingFile::kFormatVersion);
    out.Text(header.version);
    out.Text(header.build);
    out.Text(header.levelDigest);
    // The platform is stored by name and does not depend on the order of its enum; the mode below
    // is stored as its number and does.
    out.Text(PlatformFlavourName(header.flavour));
    out.Byte(static_cast<std::uint8_t>(header.mode));
    out.Unsigned(static_cast<std::uint64_t>(header.challenge));
    out.Unsigned(static_cast<std::uint64_t>(header.character));
    out.Text(header.dailyDate);
    out.Unsigned(header.seed);
    out.Unsigned(static_cast<std::uint64_t>(header.screenSize.x));
    out.Unsigned(static_cast<std::uint64_t>(header.screenSize.y));
    WriteRecord(out, header.saved);
    WriteRecord(out, header.controls);
    WriteRecord(out, header.tutorial);
    WriteCarried(out, header.input);
}

// Visitor over the input event variant: each overload writes the kind byte and then the event's
// values in the order EventReader takes them. A new event type needs an overload here and a case
// in the reader's switch.
struct EventWriter {
    ByteWriter& out;

    void Kind(EventKind kind) const { out.Byte(static_cast<std::uint8_t>(kind)); }
    void Point(glm::vec2 point) const {
        out.Float(point.x);
        out.Float(point.y);
    }
    void operator()(const engine::KeyEvent& event) const {
        // Press and release are two separate kinds, so no state byte follows, unlike for mouse and
        // pad buttons.
        Kind(event.down ? EventKind::KeyDown : EventKind::KeyUp);
        out.Unsigned(engine::KeyCodeIndex(event.key));
    }
    void operator()(const engine::MouseMoveEvent& event) const {
        Kind(EventKind::MouseMove);
        Point(event.position);
    }
    void operator()(const engine::MouseButtonEvent& event) const {
        Kind(EventKind::MouseButton);
        out.Signed(event.button);
        out.Byte(event.down ? 1 : 0);
    }
    void operator()(const engine::TouchEvent& event) const {
        using K = engine::TouchEventKind;
        // Indexed by the number of the TouchEventKind, so the order here must match that enum. The
        // stored kinds themselves do not depend on it.
        static constexpr EventKind kKinds[] = {EventKind::TouchBegin, EventKind::TouchMove, EventKind::TouchEnd,
                                               EventKind::TouchCancel};
        Kind(kKinds[static_cast<int>(event.kind)]);
        out.Signed(event.fingerId);
        // End and Cancel go out without a position; the reader fills in (0, 0) for them.
        if (event.kind == K::Begin || event.kind == K::Move) Point(event.position);
    }
    void operator()(const engine::TextEvent& event) const {
        Kind(EventKind::Text);
        out.Text(event.text);
    }
    void operator()(const engine::PadConnectionEvent& event) const {
        Kind(EventKind::PadConnection);
        out.Signed(event.pad);
        out.Byte(event.connected ? 1 : 0);
    }
    void operator()(const engine::PadButtonEvent& event) const {
        Kind(EventKind::PadButton);
        out.Signed(event.pad);
        out.Byte(static_cast<std::uint8_t>(engine::GamepadButtonNumber(event.button)));
        out.Byte(event.down ? 1 : 0);
    }
    void operator()(const engine::PadAxisEvent& event) const {
        Kind(EventKind::PadAxis);
        out.Signed(event.pad);
        out.Byte(static_cast<std::uint8_t>(engine::GamepadAxisNumber(event.axis)));
        out.Float(event.value);
    }
    void operator()(const engine::ScreenSizeEvent& event) const {
        Kind(EventKind::ScreenSize);
        out.Signed(event.width);
        out.Signed(event.height);
    }
};

// Frames go out as the shortest entry that says them: runs of quiet frames, quiet frames whose
// time moved a few ticks, and full entries for the rest.
class FrameWriter {
public:
    explicit FrameWriter(ByteWriter& out) : out(out) {}

    // Quiet frames of 167, 167, 167 and 170 ticks at the start give a full entry for the first,
    // 0x41 for the run of two repeats, and 0x86 for the step of +3, which folds to 6.
    void Write(const RecordedFrame& frame) {
        const std::optional<std::int64_t> ticks = TicksOf(frame.frameTime);
        const bool quiet = frame.input.empty() && !frame.screenSize;
        // The first frame has nothing to repeat: without the count, a first time of 0 would match
        // the initial value of previous.
        const bool sameTime = frames > 0 && previous == frame.frameTime;
        ++frames;
        if (quiet && sameTime) {
            // A run is closed as soon as it reaches the 64 frames its byte can hold. Returning
            // without touching the previous time is right, because this frame's time equals it.
            if (++run == kLongestRun) FlushRun();
            return;
        }
        // The waiting run stands for earlier frames, so its byte has to go out before this frame's
        // entry.
        FlushRun();
        // A step needs both times in ticks. It cannot be 0 here, since equal ticks mean equal
        // times and such a quiet frame has already joined a run.
        if (quiet && ticks && previousInTicks && std::llabs(*ticks - previousTicks) <= kLargestQuietStep) {
            out.Byte(static_cast<std::uint8_t>(kQuietFrame | FoldSign(*ticks - previousTicks)));
        } else {
            // Takes frames with input or a new screen size, the first frame, times without ticks
            // and steps too large for one byte.
            WriteFull(frame, !sameTime, ticks);
        }
        previous = frame.frameTime;
        previousInTicks = ticks.has_value();
        previousTicks = ticks.value_or(0);
    }

    // Must be called after the last Write: up to 63 quiet frames may still be counted in run
    // without a byte to show for them.
    void Finish() { FlushRun(); }

private:
    void FlushRun() {
        if (run == 0) return;
        out.Byte(static_cast<std::uint8_t>(kQuietRun | (run - 1)));
        run = 0;
    }

    void WriteFull(const RecordedFrame& frame, bool newTime, std::optional<std::int64_t> ticks) {
        std::uint8_t mark = kFullFrame;
        // At most one of the time bits is set: ticks if the time has them, else the float itself.
        // A time equal to the previous one sets neither.
        if (newTime) mark |= ticks ? kTicksFollow : kBitsFollow;
        if (frame.screenSize) mark |= kScreenFollows;
        if (!frame.input.empty()) mark |= kInputFollows;
        out.Byte(mark);
        // The parts go out in the order FrameReader::Full reads them; the mark tells it which ones
        // to expect.
        if (mark & kTicksFollow) out.Unsigned(static_cast<std::uint64_t>(*ticks));
        if (mark & kBitsFollow) out.Float(frame.frameTime);
        if (frame.screenSize) {
            out.Unsigned(static_cast<std::uint64_t>(frame.screenSize->x));
            out.Unsigned(static_cast<std::uint64_t>(frame.screenSize->y));
        }
        if (frame.input.empty()) return;
        out.Unsigned(frame.input.size());
        for (const engine::InputEvent& event : frame.input) std::visit(EventWriter{out}, event);
    }

    ByteWriter& out;
    std::size_t frames = 0;
    float previous = 0.0f;
    // Tells whether previousTicks is valid; false before the first frame and after a time that has
    // no ticks.
    bool previousInTicks = false;
    std::int64_t previousTicks = 0;
    // Quiet frames counted but not yet written; from 0 to 63 between calls.
    std::size_t run = 0;
};

// --- reading ---

std::optional<int> ReadInt(ByteReader& in, std::string_view what) {
    const auto value = in.Signed(INT32_MIN, INT32_MAX, what);
    if (!value) return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<engine::KeyCode> ReadKey(ByteReader& in, std::string_view what) {
    // The limit is the last valid index, so the cast below gives a key code within the enum.
    const auto index = in.Unsigned(engine::kKeyCodeCount - 1, what);
    if (!index) return std::nullopt;
    return static_cast<engine::KeyCode>(*index);
}

std::optional<bool> ReadFlag(ByteReader& in, std::string_view what) {
    const auto value = in.Byte();
    if (!value) return std::nullopt;
    // A flag has two valid values; a 2 fails with a message instead of passing for true.
    if (*value > 1) {
        in.Fail(std::string(what) + " is " + std::to_string(*value) + ", neither 0 nor 1");
        return std::nullopt;
    }
    return *value == 1;
}

std::optional<glm::vec2> ReadPoint(ByteReader& in, std::string_view what) {
    const auto x = in.Float(what);
    const auto y = in.Float(what);
    if (!x || !y) return std::nullopt;
    return glm::vec2(*x, *y);
}

// The ReadValue overloads mirror those of WriteValue. Those for single values assign only after a
// successful read, so the target keeps its value on failure.
bool ReadValue(ByteReader& in, bool& value, std::string_view what) {
    const auto read = ReadFlag(in, what);
    if (read) value = *read;
    return read.has_value();
}
bool ReadValue(ByteReader& in, std::int32_t& value, std::string_view what) {
    const auto read = ReadInt(in, what);
    if (read) value = *read;
    return read.has_value();
}
bool ReadValue(ByteReader& in, float& value, std::string_view what) {
    const auto read = in.Float(what);
    if (read) value = *read;
    return read.has_value();
}
bool ReadValue(ByteReader& in, engine::KeyCode& value, std::string_view what) {
    const auto read = ReadKey(in, what);
    if (read) value = *read;
    return read.has_value();
}
bool ReadValue(ByteReader& in, std::string& value, std::string_view what) {
    auto read = in.Text(kLongestName, what);
    if (read) value = std::move(*read);
    return read.has_value();
}
bool ReadValue(ByteReader& in, ChallengeTimes& times, std::string_view what) {
    for (float& time : times) {
        if (!ReadValue(in, time, what)) return false;
    }
    return true;
}

// Maps the stored name of a value to the function that reads it, so the values of a record may
// come in any order.
template <class Record>
using FieldReaders = std::map<std::string, std::function<bool(ByteReader&, Record&)>, std::less<>>;

// The generic lambda lets one macro serve all three records; the function type in the map decides
// which record it gets.
#define FWUMP_READ_FIELD(type, name, initial) \
    {#name, [](ByteReader& in, auto& record) { return ReadValue(in, record.name, #name); }},
#define FWUMP_READ_STORED(type, name, initial, tag) \
    {tag, [](ByteReader& in, auto& record) { return ReadValue(in, record.name, tag); }},

// The argument serves only to pick the overload by type. The table is built on the first call and
// reused from then on.
const FieldReaders<SavedData>& ReadersOf(const SavedData&) {
    static const FieldReaders<SavedData> readers = {FWUMP_SAVED_DATA_FIELDS(FWUMP_READ_STORED, FWUMP_READ_FIELD)};
    return readers;
}

const FieldReaders<ControlState>& ReadersOf(const ControlState&) {
    static const FieldReaders<ControlState> readers = {FWUMP_CONTROL_STATE_FIELDS(FWUMP_READ_FIELD)};
    return readers;
}

const FieldReaders<TutorialState>& ReadersOf(const TutorialState&) {
    static const FieldReaders<TutorialState> readers = {FWUMP_TUTORIAL_STATE_FIELDS(FWUMP_READ_FIELD)};
    return readers;
}

#undef FWUMP_READ_FIELD
#undef FWUMP_READ_STORED

// Values this build does not know are refused: a replay from other records would not be exact. A
// value missing keeps its default.
template <class Record>
bool ReadRecord(ByteReader& in, Record& record, const std::string& what) {
    const auto count = in.Unsigned(kMostRecordValues, "the number of " + what + " values");
    if (!count) return false;
    const FieldReaders<Record>& readers = ReadersOf(record);
    std::set<std::string, std::less<>> seen;
    for (std::uint64_t index = 0; index < *count; ++index) {
        const auto key = in.Text(kLongestName, "the name of a " + what + " value");
        if (!key) return false;
        const auto reader = readers.find(*key);
        if (reader == readers.end()) {
            in.Fail(what + " value \"" + *key + "\" is not one this build keeps");
            return false;
        }
        // A second value under the same name would overwrite the first, so it is refused.
        if (!seen.insert(*key).second) {
            in.Fail(what + " value \"" + *key + "\" is there twice");
            return false;
        }
        // The value follows its name with no length or type of its own. Only the reader found by
        // name knows its encoding, which is why an unknown value cannot simply be skipped.
        if (!reader->second(in, record)) return false;
    }
    return true;
}

bool ReadKeys(ByteReader& in, std::vector<engine::KeyCode>& keys, std::string_view what) {
    // The count is limited to the number of key codes, which bounds the loop below.
    const auto count = in.Unsigned(engine::kKeyCodeCount, std::string("the number of ") + std::string(what));
    if (!count) return false;
    for (std::uint64_t index = 0; index < *count; ++index) {
        const auto key = ReadKey(in, what);
        if (!key) return false;
        keys.push_back(*key);
    }
    return true;
}

// 0 for none, else the phase's number + 1.
bool ReadPhase(ByteReader& in, bool mayBeNone, std::optional<engine::TouchPhase>& phase) {
    const auto value = in.Byte();
    if (!value) return false;
    // Canceled is taken as the last phase, so its number + 1 is the highest byte accepted. A phase
    // added behind it would have to take its place here.
    if ((*value == 0 && !mayBeNone) || *value > static_cast<int>(engine::TouchPhase::Canceled) + 1) {
        in.Fail("a touch phase is " + std::to_string(*value));
        return false;
    }
    phase.reset();
    if (*value > 0) phase = static_cast<engine::TouchPhase>(*value - 1);
    return true;
}

bool ReadTouch(ByteReader& in, engine::CarriedInput::CarriedTouch& carried) {
    const auto id = ReadInt(in, "a touch's finger");
    std::optional<engine::TouchPhase> phase;
    // A carried touch must have a phase of its own, hence the false; only endNextFrame further
    // down may be none.
    if (!id || !ReadPhase(in, false, phase)) return false;
    const auto position = ReadPoint(in, "a touch's position");
    const auto delta = ReadPoint(in, "a touch's motion");
    if (!position || !delta || !ReadPhase(in, true, carried.endNextFrame)) return false;
    // The fallback in value_or is not reached: with mayBeNone false, ReadPhase either fails or
    // sets a phase.
    carried.touch = {*id, phase.value_or(engine::TouchPhase::Began), *position, *delta};
    return true;
}

bool ReadCarried(ByteReader& in, engine::CarriedInput& input) {
    if (!ReadKeys(in, input.held, "held keys") || !ReadKeys(in, input.releasingNextFrame, "released keys")) return false;
    const auto mouse = ReadPoint(in, "the pointer's position");
    // Limited to kMaxTouches here, so the resize below stays small whatever the file claims.
    const auto touches = in.Unsigned(engine::kMaxTouches, "the number of touches");
    if (!mouse || !touches) return false;
    input.mousePosition = *mouse;
    input.touches.resize(static_cast<std::size_t>(*touches));
    for (auto& touch : input.touches) {
        if (!ReadTouch(in, touch)) return false;
    }
    for (auto& pad : input.pads) {
        const auto connected = ReadFlag(in, "a pad's connection");
        if (!connected) return false;
        pad.connected = *connected;
        for (float& axis : pad.axes) {
            if (!ReadValue(in, axis, "a pad's axis")) return false;
        }
    }
    const auto screen = ReadPoint(in, "the input's screen size");
    const auto cursor = ReadFlag(in, "the cursor's visibility");
    if (!screen || !cursor) return false;
    // The replay hands it to the engine in whole pixels.
    const auto onScreen = [](float side) { return side >= 0.0f && side <= static_cast<float>(kLargestScreen); };
    // A side that is not a number fails too, as its comparisons are false. Unlike in ReadScreen, a
    // side of 0 is accepted.
    if (!onScreen(screen->x) || !onScreen(screen->y)) {
        in.Fail("the input's screen size is not from 0 to " + std::to_string(kLargestScreen));
        return false;
    }
    input.screenSize = *screen;
    input.cursorVisible = *cursor;
    return true;
}

std::optional<glm::ivec2> ReadScreen(ByteReader& in, std::string_view what) {
    const auto width = in.Unsigned(kLargestScreen, what);
    const auto height = in.Unsigned(kLargestScreen, what);
    if (!width || !height) return std::nullopt;
    // The range check above lets 0 through, so an empty side is caught here.
    if (*width == 0 || *height == 0) {
        in.Fail(std::string(what) + " is empty");
        return std::nullopt;
    }
    return glm::ivec2(static_cast<int>(*width), static_cast<int>(*height));
}

bool ReadMode(ByteReader& in, RecordingHeader& header) {
    // Daily is the last mode and so sets the limit; a mode added behind it would have to take its
    // place here.
    const auto mode = in.Unsigned(static_cast<int>(RecordedMode::Daily), "the mode");
    const auto challenge = in.Unsigned(kChallengeCount, "the challenge");
    const auto character = in.Unsigned(kMostCharacters - 1, "the character");
    auto date = in.Text(kLongestName, "the daily track's date");
    if (!mode || !challenge || !character || !date) return false;
    header.mode = static_cast<RecordedMode>(*mode);
    header.challenge = static_cast<int>(*challenge);
    header.character = static_cast<int>(*character);
    header.dailyDate = std::move(*date);
    // Both answers must agree: challenge mode needs a number from 1 up, the other modes need 0.
    // Survival with challenge 3 is refused, and so is challenge mode with 0.
    if ((header.mode == RecordedMode::Challenge) != (header.challenge != 0)) {
        in.Fail("challenge " + std::to_string(header.challenge) + " does not fit the mode");
        return false;
    }
    const bool daily = header.mode == RecordedMode::Daily;
    // A daily round needs a real date, checked by the same parser as elsewhere; the other modes
    // need an empty one.
    if (daily ? !DailyTrack::ParseDate(header.dailyDate) : !header.dailyDate.empty()) {
        in.Fail("the daily track's date \"" + header.dailyDate + "\" does not fit the mode");
        return false;
    }
    return true;
}

bool ReadHeader(ByteReader& in, RecordingHeader& header) {
    auto version = in.Text(kLongestName, "the version");
    auto build = in.Text(kLongestName, "the build");
    auto digest = in.Text(kLongestName, "the level data's digest");
    const auto flavourName = in.Text(kLongestName, "the platform");
    if (!version || !build || !digest || !flavourName) return false;
    const auto flavour = ParsePlatformFlavour(*flavourName);
    if (!flavour) {
        in.Fail("platform \"" + *flavourName + "\" is not one of the game's");
        return false;
    }
    header.version = std::move(*version);
    header.build = std::move(*build);
    header.levelDigest = std::move(*digest);
    header.flavour = *flavour;
    if (!ReadMode(in, header)) return false;
    const auto seed = in.Unsigned(UINT32_MAX, "the seed");
    const auto screen = ReadScreen(in, "the screen size");
    if (!seed || !screen) return false;
    header.seed = static_cast<std::uint32_t>(*seed);
    header.screenSize = *screen;
    // The chain stops at the first part that fails, and its order is the one in which WriteHeader
    // puts the parts out.
    return ReadRecord(in, header.saved, "saved") && ReadRecord(in, header.controls, "control") &&
           ReadRecord(in, header.tutorial, "tutorial") && ReadCarried(in, header.input);
}

struct EventReader {
    ByteReader& in;

    std::optional<engine::InputEvent> Read() {
        const auto kind = in.Byte();
        if (!kind) return std::nullopt;
        // EventKind has a fixed underlying type, so casting an unknown byte is well defined: it
        // matches no case and reaches the failure below the switch.
        switch (static_cast<EventKind>(*kind)) {
            case EventKind::KeyDown: return Key(true);
            case EventKind::KeyUp: return Key(false);
            case EventKind::MouseMove: return Wrap<engine::MouseMoveEvent>(ReadPoint(in, "the pointer's position"));
            case EventKind::MouseButton: return MouseButton();
            case EventKind::TouchBegin: return Touch(engine::TouchEventKind::Begin);
            case EventKind::TouchMove: return Touch(engine::TouchEventKind::Move);
            case EventKind::TouchEnd: return Touch(engine::TouchEventKind::End);
            case EventKind::TouchCancel: return Touch(engine::TouchEventKind::Cancel);
            case EventKind::Text: return Wrap<engine::TextEvent>(in.Text(RecordingFile::kLongestText, "typed text"));
            case EventKind::PadConnection: return PadConnection();
            case EventKind::PadButton: return PadButton();
            case EventKind::PadAxis: return PadAxis();
            case EventKind::ScreenSize: return Screen();
        }
        in.Fail("input event kind " + std::to_string(*kind) + " is not one of the game's");
        return std::nullopt;
    }

private:
    // Builds an event that consists of a single value and passes a failed read on as nullopt. The
    // caller names Event, while Value is deduced.
    template <class Event, class Value>
    static std::optional<engine::InputEvent> Wrap(std::optional<Value> value) {
        if (!value) return std::nullopt;
        return Event{std::move(*value)};
    }

    std::optional<engine::InputEvent> Key(bool down) {
        const auto key = ReadKey(in, "a key");
        if (!key) return std::nullopt;
        return engine::KeyEvent{*key, down};
    }
    std::optional<engine::InputEvent> MouseButton() {
        const auto button = ReadInt(in, "a mouse button");
        const auto down = ReadFlag(in, "a mouse button's state");
        if (!button || !down) return std::nullopt;
        return engine::MouseButtonEvent{*button, *down};
    }
    std::optional<engine::InputEvent> Touch(engine::TouchEventKind kind) {
        const auto finger = ReadInt(in, "a touch's finger");
        if (!finger) return std::nullopt;
        // No position is stored for these two, and reading one would consume the bytes of whatever
        // comes next.
        if (kind == engine::TouchEventKind::End || kind == engine::TouchEventKind::Cancel) {
            return engine::TouchEvent{kind, *finger, glm::vec2(0.0f)};
        }
        const auto position = ReadPoint(in, "a touch's position");
        if (!position) return std::nullopt;
        return engine::TouchEvent{kind, *finger, *position};
    }
    std::optional<engine::InputEvent> PadConnection() {
        const auto pad = ReadInt(in, "a pad");
        const auto connected = ReadFlag(in, "a pad's connection");
        if (!pad || !connected) return std::nullopt;
        return engine::PadConnectionEvent{*pad, *connected};
    }
    std::optional<engine::InputEvent> PadButton() {
        const auto pad = ReadInt(in, "a pad");
        // Limited to the last button's number, so the cast below gives a button within the enum.
        const auto button = in.Unsigned(engine::kGamepadButtonCount - 1, "a pad button");
        const auto down = ReadFlag(in, "a pad button's state");
        if (!pad || !button || !down) return std::nullopt;
        return engine::PadButtonEvent{*pad, static_cast<engine::GamepadButton>(*button), *down};
    }
    std::optional<engine::InputEvent> PadAxis() {
        const auto pad = ReadInt(in, "a pad");
        const auto axis = in.Unsigned(engine::kGamepadAxisCount - 1, "a pad axis");
        const auto value = in.Float("a pad axis's value");
        if (!pad || !axis || !value) return std::nullopt;
        return engine::PadAxisEvent{*pad, static_cast<engine::GamepadAxis>(*axis), *value};
    }
    std::optional<engine::InputEvent> Screen() {
        const auto width = ReadInt(in, "the input's screen width");
        const auto height = ReadInt(in, "the input's screen height");
        if (!width || !height) return std::nullopt;
        return engine::ScreenSizeEvent{*width, *height};
    }
};

// Counterpart of FrameWriter: expands the entries into frames and tracks the same previous time,
// so that repeats and steps resolve to the values that were written.
class FrameReader {
public:
    explicit FrameReader(ByteReader& in) : in(in) {}

    bool Read(std::size_t count, std::vector<RecordedFrame>& frames) {
        // Decode has already limited count to kMostFrames, so this allocation is bounded.
        frames.reserve(count);
        // One entry can add up to 64 frames, so the loop counts frames rather than entries.
        while (frames.size() < count) {
            const auto mark = in.Byte();
            if (!mark) return false;
            if (!ReadEntry(*mark, count - frames.size(), frames)) return false;
        }
        return true;
    }

private:
    bool ReadEntry(std::uint8_t mark, std::size_t framesLeft, std::vector<RecordedFrame>& frames) {
        // This bit must be tested first, because a step byte uses all seven lower bits: 0xc6 is a
        // step, although the run bit is set in it as well.
        if (mark & kQuietFrame) return QuietStep(mark & 0x7f, frames);
        // The low six bits hold the length minus one: 0x41 is a run of 2 frames.
        if (mark & kQuietRun) return QuietRun(std::size_t{mark & 0x3fu} + 1, framesLeft, frames);
        if (mark & kFullFrame) return Full(mark, frames);
        in.Fail("frame mark " + std::to_string(mark) + " is not one of the format's");
        return false;
    }

    bool QuietStep(std::uint8_t folded, std::vector<RecordedFrame>& frames) {
        // Undoes FoldSign, with the lowest bit deciding whether to invert: 6 gives 3 ^ 0 = 3, and
        // 5 gives 2 ^ -1 = -3.
        const std::int64_t step = static_cast<std::int64_t>(folded >> 1) ^ -static_cast<std::int64_t>(folded & 1);
        // A step of 0 repeats the previous time, which works even for a time without ticks.
        // FrameWriter uses a run for such frames, but the entry is valid.
        if (step == 0) return Repeat(frames);
        // There are no ticks to step from before the first frame or after a time that was not a
        // whole number of ticks.
        if (!previousTicks) {
            in.Fail("a frame time moves on from one that is not in ticks");
            return false;
        }
        const std::int64_t ticks = *previousTicks + step;
        // Steps add up from frame to frame, so each sum is checked: 990 ticks and a step of +20
        // would pass the limit of 1000.
        if (ticks < 0 || ticks > kLongestFrameTicks) {
            in.Fail("a frame time of " + std::to_string(ticks) + " ticks is out of range");
            return false;
        }
        return Add(RecordingFile::FrameTimeOfTicks(ticks), ticks, frames);
    }

    bool QuietRun(std::size_t length, std::size_t framesLeft, std::vector<RecordedFrame>& frames) {
        // Checked before anything is added, so the list does not grow past the announced count: a
        // run of 64 with 10 frames left fails.
        if (length > framesLeft) {
            in.Fail("a run of frames goes past the frame count");
            return false;
        }
        for (std::size_t index = 0; index < length; ++index) {
            if (!Repeat(frames)) return false;
        }
        return true;
    }

    bool Repeat(std::vector<RecordedFrame>& frames) {
        if (!previous) {
            in.Fail("a frame repeats the time of a frame before the first");
            return false;
        }
        // The ticks are handed on with the time, so a step that follows a run still has its
        // starting point.
        return Add(*previous, previousTicks, frames);
    }

    // Adds a frame without input or screen size and makes its time the previous one. It has no way
    // to fail; the true lets callers return its result directly.
    bool Add(float frameTime, std::optional<std::int64_t> ticks, std::vector<RecordedFrame>& frames) {
        frames.push_back({frameTime, std::nullopt, {}});
        previous = frameTime;
        previousTicks = ticks;
        return true;
    }

    bool Full(std::uint8_t mark, std::vector<RecordedFrame>& frames) {
        // Bit 0x10 has no meaning in this format, and the two time bits exclude each other.
        if (mark & 0x10 || ((mark & kTicksFollow) && (mark & kBitsFollow))) {
            in.Fail("frame mark " + std::to_string(mark) + " is not one of the format's");
            return false;
        }
        RecordedFrame frame;
        // Time, screen size and input are read in the order in which WriteFull puts them out.
        if (!ReadTime(mark, frame)) return false;
        if (mark & kScreenFollows) {
            frame.screenSize = ReadScreen(in, "a frame's screen size");
            if (!frame.screenSize) return false;
        }
        if ((mark & kInputFollows) && !ReadInput(frame)) return false;
        frames.push_back(std::move(frame));
        return true;
    }

    bool ReadTime(std::uint8_t mark, RecordedFrame& frame) {
        if (mark & kTicksFollow) {
            const auto ticks = in.Unsigned(kLongestFrameTicks, "a frame time in ticks");
            if (!ticks) return false;
            // Both members are updated together, because a later repeat uses the time and a later
            // step uses the ticks.
            previousTicks = static_cast<std::int64_t>(*ticks);
            previous = RecordingFile::FrameTimeOfTicks(*previousTicks);
        } else if (mark & kBitsFollow) {
            const auto time = in.Float("a frame time");
            if (!time) return false;
            if (*time < 0.0f || *time > RecordingFile::FrameTimeOfTicks(kLongestFrameTicks)) {
                in.Fail("a frame time of " + std::to_string(*time) + " s is out of range");
                return false;
            }
            previous = *time;
            // Worked out from the float just as the writer does it, so both sides agree on whether
            // a step may follow this frame.
            previousTicks = TicksOf(*time);
        } else if (!previous) {
            in.Fail("a frame repeats the time of a frame before the first");
            return false;
        }
        // With neither time bit set, this is still the time of the frame before.
        frame.frameTime = *previous;
        return true;
    }

    bool ReadInput(RecordedFrame& frame) {
        const auto count = in.Unsigned(RecordingFile::kMostEventsPerFrame, "the number of a frame's input events");
        if (!count) return false;
        // The writer sets the input bit only for a frame that has events, so a count of 0
        // contradicts the mark.
        if (*count == 0) {
            in.Fail("a frame says it has input but has none");
            return false;
        }
        for (std::uint64_t index = 0; index < *count; ++index) {
            auto event = EventReader{in}.Read();
            if (!event) return false;
            frame.input.push_back(std::move(*event));
        }
        return true;
    }

    ByteReader& in;
    // Time of the last frame read; empty until there is one, which is how a repeat at the very
    // start is noticed.
    std::optional<float> previous;
    // The same time in ticks; also empty when that time is not a whole number of ticks.
    std::optional<std::int64_t> previousTicks;
};

bool ReadOutcome(ByteReader& in, RoundOutcome& outcome) {
    const auto score = in.Float("the score");
    const auto time = in.Float("the round's time");
    // The limit makes the count fit the int it is stored in below.
    const auto fwumps = in.Unsigned(INT32_MAX, "the fwump count");
    const auto won = ReadFlag(in, "whether the round was won");
    if (!score || !time || !fwumps || !won) return false;
    outcome = {*score, *time, static_cast<int>(*fwumps), *won};
    return true;
}

std::string SizeProblem(std::size_t size) {
    if (size > RecordingFile::kMostBytes) {
        // Shifting right by 20 bits divides by 1048576, which turns bytes into MiB.
        return "is " + std::to_string(size) + " bytes; a recording is at most " +
               std::to_string(RecordingFile::kMostBytes >> 20) + " MiB";
    }
    // The least Decode can work on: the four bytes of the mark, the format byte and the checksum.
    // Its later steps count on these bytes being there.
    if (size < kMagic.size() + 1 + RecordingFile::kChecksumBytes) return "is too short to be a recording";
    return {};
}

}  // namespace

float RecordingFile::FrameTimeOfTicks(std::int64_t ticks) {
    // Multiplied as double and rounded to float once. TicksOf compares against this same function,
    // so a time stored in ticks comes back bit for bit.
    return static_cast<float>(static_cast<double>(ticks) * kFrameTimeTick);
}

void RecordingFile::AppendChecksum(std::vector<std::uint8_t>& bytes) {
    // Taken before the first byte is appended, so it covers the contents and not itself.
    const std::uint64_t checksum = ChecksumOf(bytes);
    for (std::size_t index = 0; index < kChecksumBytes; ++index) {
        // Lowest byte first, whatever the machine's own byte order; Decode puts the bytes together
        // in the same way.
        bytes.push_back(static_cast<std::uint8_t>(checksum >> (8 * index)));
    }
}

std::vector<std::uint8_t> RecordingFile::Encode(const Recording& recording) {
    ByteWriter out;
    WriteHeader(out, recording.header);
    // Counts frames, not entries, which tells the reader when to stop, as the entries have no end
    // mark.
    out.Unsigned(recording.frames.size());
    FrameWriter frames(out);
    for (const RecordedFrame& frame : recording.frames) frames.Write(frame);
    frames.Finish();
    out.Float(recording.outcome.score);
    out.Float(recording.outcome.time);
    out.Unsigned(static_cast<std::uint64_t>(recording.outcome.fwumps));
    out.Byte(recording.outcome.won ? 1 : 0);
    std::vector<std::uint8_t> bytes = out.Take();
    AppendChecksum(bytes);
    return bytes;
}

DecodedRecording RecordingFile::Decode(std::span<const std::uint8_t> bytes) {
    if (const std::string problem = SizeProblem(bytes.size()); !problem.empty()) return {std::nullopt, problem};
    // The checksum bytes are left out of the reader's range, so AtEnd below means the end of the
    // contents.
    ByteReader in(bytes.first(bytes.size() - kChecksumBytes));
    if (!in.Expect(kMagic, "the mark of a Fwump recording")) return {std::nullopt, "is not a Fwump recording"};
    const auto format = in.Byte();
    // SizeProblem has made sure this byte exists. The format is compared before the checksum, so a
    // recording in another format is reported as that and not as damaged.
    if (*format != kFormatVersion) {
        return {std::nullopt, "is in recording format " + std::to_string(*format) + "; this build reads format " +
                                  std::to_string(kFormatVersion)};
    }
    std::uint64_t stored = 0;
    for (std::size_t index = 0; index < kChecksumBytes; ++index) {
        stored |= static_cast<std::uint64_t>(bytes[bytes.size() - kChecksumBytes + index]) << (8 * index);
    }
    if (stored != ChecksumOf(bytes.first(bytes.size() - kChecksumBytes))) {
        return {std::nullopt, "is damaged or cut short: its checksum does not match its contents"};
    }
    Recording recording;
    // Joins header and frame count into one result that is empty if either cannot be read.
    const auto frameCount = [&]() -> std::optional<std::uint64_t> {
        if (!ReadHeader(in, recording.header)) return std::nullopt;
        return in.Unsigned(kMostFrames, "the number of frames");
    }();
    // Each step runs only if the one before it succeeded. The last test makes leftover bytes an
    // error too, so contents that end early do not pass.
    if (frameCount && FrameReader(in).Read(static_cast<std::size_t>(*frameCount), recording.frames) &&
        ReadOutcome(in, recording.outcome) && !in.AtEnd()) {
        in.Fail("has bytes after its end");
    }
    // The failures of the header, the frames, the outcome and the end test all come together here,
    // so a partly filled recording is not handed out.
    if (in.Failed()) return {std::nullopt, "is not a readable recording: " + in.Error()};
    return {std::move(recording), {}};
}

DecodedRecording RecordingFile::Read(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    // The file type tells a missing file apart from other failures and gives it a message of its
    // own.
    if (status.type() == std::filesystem::file_type::not_found) return {std::nullopt, "does not exist"};
    if (!std::filesystem::is_regular_file(status)) return {std::nullopt, "is not a plain file"};
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return {std::nullopt, "cannot be read: " + error.message()};
    // Checked before the buffer is made, so a file that is too large is not loaded at all.
    if (size > kMostBytes) return {std::nullopt, SizeProblem(static_cast<std::size_t>(size))};
    std::ifstream stream(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The read fails if the file has become shorter since its size was taken, and the peek notices
    // if it has become longer.
    if (!stream || stream.peek() != std::ifstream::traits_type::eof()) return {std::nullopt, "cannot be read whole"};
    return Decode(bytes);
}

std::string RecordingFile::Mismatch(const RecordingHeader& header, std::string_view version, std::string_view build,
                                    std::string_view levelDigest) {
    // Version, build and level data are compared in this order, and the first difference is the
    // one reported. An empty result means that all three match.
    if (header.version != version) {
        return "was recorded with version " + header.version + " of the game; this is version " + std::string(version);
    }
    if (header.build != build) {
        return "was recorded by build \"" + header.build + "\"; this is build \"" + std::string(build) + "\"";
    }
    if (header.levelDigest != levelDigest) {
        return "was recorded on other level data (digest " + header.levelDigest + "; this game's level data has " +
               std::string(levelDigest) + ")";
    }
    return {};
}

std::string Recording::ModeName() const {
    switch (header.mode) {
        case RecordedMode::Survival: return "survival";
        case RecordedMode::Challenge: return "challenge " + std::to_string(header.challenge);
        case RecordedMode::Daily: return "daily " + header.dailyDate;
    }
    // Reached only for a value outside the enum, which ReadMode does not let through.
    return "survival";
}
