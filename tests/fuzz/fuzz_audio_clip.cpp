// The clip file reader on any bytes: it gives a clip of whole stereo frames no longer
// than the limit, or a ClipFileError, never more.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/audio/audio_format.h"
#include "engine/audio/clip_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const auto clip = engine::ParseClip("fuzz", std::span<const uint8_t>(data, size));
        if (clip->FrameCount() == 0) __builtin_trap();
        if (clip->Pcm().size() % engine::kAudioChannels != 0) __builtin_trap();
        if (clip->LengthSeconds() > engine::kMaximumClipSeconds) __builtin_trap();
        // What was read writes back to the same samples.
        if (engine::ParseClip("again", engine::EncodeClip(*clip))->Pcm() != clip->Pcm()) __builtin_trap();
    } catch (const engine::ClipFileError&) {
    }
    return 0;
}
