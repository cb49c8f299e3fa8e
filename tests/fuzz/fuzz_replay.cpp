// The recording reader on any bytes, and the replay on the start of whatever it reads. The
// input is a recording without its checksum: the harness seals it, so the fuzzer reaches past the
// checksum into the format; the bytes as they are must be refused or read, never crash.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/recording_check.h"
#include "content/levels/level_loader.h"
#include "fuzz_input.h"
#include "game/replay/recording_file.h"
#include "game/replay/round_recorder.h"

namespace {

// The start of the round is enough to take in all the input: a replay builds a whole game.
constexpr std::size_t kMostFramesReplayed = 120;

const LevelData& Levels() {
    static const LevelData levels = LoadLevelData(FWUMP_SOURCE_DIR "/data/levels");
    return levels;
}

// What reads must read again the same, and a recording this build could play must play.
void Check(Recording recording) {
    const std::vector<std::uint8_t> bytes = RecordingFile::Encode(recording);
    const DecodedRecording again = RecordingFile::Decode(bytes);
    if (!again.recording || RecordingFile::Encode(*again.recording) != bytes) __builtin_trap();
    if (recording.frames.size() > kMostFramesReplayed) recording.frames.resize(kMostFramesReplayed);
    recording.header.version = RoundRecorder::Version();
    recording.header.build = RoundRecorder::Build();
    recording.header.levelDigest = Levels().digest;
    if (!app::ReplayRecording(recording, Levels()).Played()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    const std::vector<std::uint8_t> raw(data, data + size);
    const DecodedRecording asGiven = RecordingFile::Decode(raw);
    if (asGiven.recording.has_value() == !asGiven.error.empty()) __builtin_trap();
    std::vector<std::uint8_t> sealed = raw;
    RecordingFile::AppendChecksum(sealed);
    DecodedRecording decoded = RecordingFile::Decode(sealed);
    if (decoded.recording.has_value() == !decoded.error.empty()) __builtin_trap();
    if (decoded.recording) Check(std::move(*decoded.recording));
    return 0;
}
