#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/replay/recording.h"

// A recording decoded from its file, or the reason it cannot be.
struct DecodedRecording {
    std::optional<Recording> recording;
    std::string error;
};

// The file format of a recording (docs/replay-format.md describes it byte by byte). Files are
// small: a frame without input is one byte or less, frame times travel as differences in tenths
// of a millisecond, and a checksum at the end tells a damaged or cut file from a good one.
class RecordingFile {
public:
    static constexpr std::uint8_t kFormatVersion = 1;
    static constexpr std::size_t kMostBytes = std::size_t{16} << 20;
    // Five hours at 60 frames a second.
    static constexpr std::size_t kMostFrames = 1'080'000;
    static constexpr std::size_t kMostEventsPerFrame = 1024;
    static constexpr std::size_t kLongestText = 256;
    static constexpr std::size_t kChecksumBytes = 8;
    // Frame times that are whole tenths of a millisecond are written as such (the window's clock
    // gives them); any other time is written bit for bit.
    static constexpr double kFrameTimeTick = 1e-4;

    static std::vector<std::uint8_t> Encode(const Recording& recording);
    static DecodedRecording Decode(std::span<const std::uint8_t> bytes);
    // A file given from outside: refused without reading it whole when it is no plain file or
    // too large. The error says what is wrong, without the file's name.
    static DecodedRecording Read(const std::filesystem::path& file);

    // The frame time of a whole number of ticks, as the window's clock and the reader make it.
    static float FrameTimeOfTicks(std::int64_t ticks);
    // Appends the checksum Decode expects of `bytes`.
    static void AppendChecksum(std::vector<std::uint8_t>& bytes);

    // Why this build cannot replay the recording exactly, naming the difference; empty when it can.
    static std::string Mismatch(const RecordingHeader& header, std::string_view version, std::string_view build,
                                std::string_view levelDigest);
};
