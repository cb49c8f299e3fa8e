/*
 * Tests encoding, parsing and loading of WAV clips on byte vectors built in memory. A valid file
 * comes from EncodeClip, and the tests then patch single header fields in place, so the fixed
 * offsets depend on the encoder's layout: format chunk at 12, data chunk at 36, samples from 44.
 * ParseClip is judged by the samples it returns or by the text of the ClipFileError it throws,
 * while LoadClipFile is tried on real paths in a temporary folder.
 */
#include "engine/audio/clip_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_signal.h"

namespace {

using testing::HasSubstr;

std::vector<uint8_t> SineFile() { return engine::EncodeClip(*audio_test::SineClip(440.0, 0.01)); }

// Stores the least significant byte first, as RIFF does, whatever the host's order: 44100 is
// 0xAC44 and becomes 44 AC 00 00. Nothing checks bounds, so at + 4 must not pass the end of bytes.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void PutU16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

TEST(ClipFileTest, ReadsBackWhatItWritesSkippingOtherChunks) {
    const auto clip = audio_test::SineClip(440.0, 0.01);
    std::vector<uint8_t> bytes = engine::EncodeClip(*clip);
    // Another tool's LIST chunk (odd-sized, so padded) between the format and the data.
    const uint8_t list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // The data chunk starts at 36: 12 bytes of RIFF header, then 8 + 16 bytes of format chunk.
    bytes.insert(bytes.begin() + 36, std::begin(list), std::end(list));
    // The RIFF size leaves out the first 8 bytes of the file and has to grow with the insertion.
    PutU32(bytes, 4, static_cast<uint32_t>(bytes.size() - 8));
    const auto read = engine::ParseClip("tone", bytes);
    EXPECT_EQ(read->Name(), "tone");
    EXPECT_EQ(read->Pcm(), clip->Pcm());
}

TEST(ClipFileTest, RefusesFilesItCannotPlayWithTheReason) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<Case> cases;
    const std::vector<uint8_t> good = SineFile();
    cases.push_back({"empty", {}, "not a RIFF file"});
    cases.push_back({"text", std::vector<uint8_t>(100, 'x'), "not a RIFF file"});
    // Every change edits a fresh copy of good, so no case carries another's damage.
    auto changed = [&](auto change) {
        std::vector<uint8_t> bytes = good;
        change(bytes);
        return bytes;
    };
    cases.push_back({"cut in the data", std::vector<uint8_t>(good.begin(), good.end() - 10), "truncated"});
    cases.push_back({"cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 30), "truncated"});
    cases.push_back({"not wave", changed([](auto& b) { std::memcpy(&b[8], "AVI ", 4); }), "not a WAVE file"});
    cases.push_back({"mono", changed([](auto& b) { PutU16(b, 22, 1); }), "1 channels, expected 2"});
    cases.push_back({"44.1 kHz", changed([](auto& b) { PutU32(b, 24, 44100); }), "44100 Hz, expected 48000"});
    cases.push_back({"float", changed([](auto& b) { PutU16(b, 20, 3); }), "format 3 is not PCM"});
    cases.push_back({"8-bit", changed([](auto& b) { PutU16(b, 34, 8); }), "8 bits per sample"});
    // 120 s of 48 kHz 16-bit stereo is 23,040,000 bytes. This size also exceeds what the file
    // holds, so the length limit has to be reported ahead of truncation.
    cases.push_back({"data claims 4 GB", changed([](auto& b) { PutU32(b, 40, 0xfffffff0u); }), "longer than 120 s"});
    // A frame is 2 channels of 2 bytes, and 7 is no multiple of 4.
    cases.push_back({"odd data", changed([](auto& b) { PutU32(b, 40, 7); }), "not a whole number of frames"});
    cases.push_back({"no sound", changed([](auto& b) {
                         PutU32(b, 40, 0);
                         b.resize(44);
                         PutU32(b, 4, 36);
                     }),
                     "has no sound data"});
    cases.push_back({"data first", changed([](auto& b) { std::memcpy(&b[12], "data", 4); }), "before the format"});
    cases.push_back({"no data chunk", changed([](auto& b) { std::memcpy(&b[36], "junk", 4); }), "no sound data chunk"});
    for (const Case& c : cases) {
        try {
            engine::ParseClip("boom", c.bytes);
            ADD_FAILURE() << c.what;
        } catch (const engine::ClipFileError& error) {
            EXPECT_THAT(error.what(), HasSubstr("clip 'boom'")) << c.what;
            EXPECT_THAT(error.what(), HasSubstr(c.reason)) << c.what;
        }
    }
}

TEST(ClipFileTest, LoadingNamesAMissingOrOversizedFile) {
    const auto folder = std::filesystem::temp_directory_path() / "fwump_clip_file_test";
    std::filesystem::create_directories(folder);
    EXPECT_THAT([&] { engine::LoadClipFile("gone", folder / "gone.wav"); },
                testing::ThrowsMessage<engine::ClipFileError>(HasSubstr("gone.wav")));
    const auto huge = folder / "huge.wav";
    // The comma operator creates the empty file first, since resize_file needs an existing one.
    // The 64 MiB of zeros are no RIFF file either, so "too large" has to come from the size and
    // not from parsing.
    std::filesystem::resize_file((std::ofstream(huge), huge), 64u << 20);
    EXPECT_THAT([&] { engine::LoadClipFile("huge", huge); },
                testing::ThrowsMessage<engine::ClipFileError>(HasSubstr("too large")));
    std::filesystem::remove_all(folder);
}

}  // namespace
