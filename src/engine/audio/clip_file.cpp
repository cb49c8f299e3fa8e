/*
 * Reads and writes clip files. LoadClipFile checks the size, reads the bytes and passes them to
 * ParseClip, which walks the chunks with a ByteReader: the format chunk is checked, unknown chunks
 * are skipped, and the sound data ends the walk. ByteReader checks its bounds before each read, so
 * a damaged size ends in ClipFileError. EncodeClip writes the same layout from the same constants
 * that the reader checks against.
 */
#include "engine/audio/clip_file.h"

#include <fstream>
#include <string_view>

#include "engine/audio/audio_format.h"

namespace engine {

namespace {

constexpr uint16_t kPcmFormat = 1;
constexpr uint16_t kBitsPerSample = 16;
// 2 channels of 16 bits make 4 bytes.
constexpr uint32_t kBytesPerFrame = kAudioChannels * kBitsPerSample / 8;
constexpr size_t kChunkHeaderBytes = 8;
constexpr size_t kFormatBytes = 16;
// 120 s at 48000 frames of 4 bytes is 23,040,000 bytes.
constexpr uint64_t kMaximumDataBytes =
    static_cast<uint64_t>(kMaximumClipSeconds * kAudioSampleRate) * kBytesPerFrame;
// Room for the headers and the small chunks other tools add (names, dates).
constexpr uint64_t kMaximumFileBytes = kMaximumDataBytes + 64 * 1024;

// Little-endian reads from a span, refusing to step past its end.
class ByteReader {
public:
    ByteReader(const std::string& name, std::span<const uint8_t> bytes) : name(name), bytes(bytes) {}

    size_t Remaining() const { return bytes.size() - offset; }
    size_t Offset() const { return offset; }

    // The view points into the reader's bytes without a copy, so it is good only while they are.
    std::string_view Tag() {
        Need(4, "a chunk name");
        const std::string_view tag(reinterpret_cast<const char*>(bytes.data() + offset), 4);
        offset += 4;
        return tag;
    }
    uint16_t U16() {
        Need(2, "a 16-bit field");
        const uint16_t value = static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
        offset += 2;
        return value;
    }
    uint32_t U32() {
        Need(4, "a 32-bit field");
        uint32_t value = 0;
        // Starts from the last byte, the most significant: 80 BB 00 00 in hex builds up to 0xBB80,
        // which is 48000.
        for (int i = 3; i >= 0; --i) value = value << 8 | bytes[offset + i];
        offset += 4;
        return value;
    }
    std::span<const uint8_t> Take(uint64_t count, const char* what) {
        Need(count, what);
        const auto taken = bytes.subspan(offset, static_cast<size_t>(count));
        offset += static_cast<size_t>(count);
        return taken;
    }
    void Skip(uint64_t count) { Take(count, "a chunk's contents"); }

    [[noreturn]] void Fail(const std::string& problem) const {
        throw ClipFileError("clip '" + name + "': " + problem);
    }

private:
    void Need(uint64_t count, const char* what) const {
        // Compared with what is left rather than added to the offset, so a huge count cannot wrap
        // around. As the offset moves only after this check, it never passes the end and Remaining
        // cannot underflow.
        if (count > Remaining()) {
            Fail("truncated: " + std::string(what) + " at byte " + std::to_string(offset) + " needs " +
                 std::to_string(count) + " bytes, " + std::to_string(Remaining()) + " left");
        }
    }

    // A reference, so the caller's string must outlive the reader.
    const std::string& name;
    std::span<const uint8_t> bytes;
    size_t offset = 0;
};

// Reads the fields in file order before judging them, leaving the reader at the end of the chunk
// when they pass.
void CheckFormat(ByteReader& reader, uint32_t chunkBytes) {
    if (chunkBytes < kFormatBytes) reader.Fail("format chunk of " + std::to_string(chunkBytes) + " bytes is too short");
    const uint16_t format = reader.U16();
    const uint16_t channels = reader.U16();
    const uint32_t rate = reader.U32();
    const uint32_t byteRate = reader.U32();
    const uint16_t blockAlign = reader.U16();
    const uint16_t bits = reader.U16();
    if (format != kPcmFormat) reader.Fail("format " + std::to_string(format) + " is not PCM (1)");
    if (channels != kAudioChannels) reader.Fail(std::to_string(channels) + " channels, expected 2");
    if (rate != kAudioSampleRate) reader.Fail(std::to_string(rate) + " Hz, expected 48000");
    if (bits != kBitsPerSample) reader.Fail(std::to_string(bits) + " bits per sample, expected 16");
    // Both values follow from the fields above: 4 bytes per frame and 48000 * 4 = 192000 bytes per
    // second.
    if (blockAlign != kBytesPerFrame || byteRate != rate * kBytesPerFrame) {
        reader.Fail("byte rate and frame size do not match 16-bit stereo");
    }
    // A longer format chunk is accepted and its extra bytes ignored: one of 18 bytes skips 2 here.
    reader.Skip(chunkBytes - kFormatBytes);
}

std::vector<int16_t> ReadPcm(ByteReader& reader, uint32_t chunkBytes) {
    // This limit also bounds the allocation below.
    if (chunkBytes > kMaximumDataBytes) {
        reader.Fail("sound data of " + std::to_string(chunkBytes) + " bytes is longer than " +
                    std::to_string(static_cast<int>(kMaximumClipSeconds)) + " s");
    }
    if (chunkBytes % kBytesPerFrame != 0) reader.Fail("sound data is not a whole number of frames");
    if (chunkBytes == 0) reader.Fail("has no sound data");
    // Taken before the samples are allocated, so a size the file cannot back fails without
    // claiming the memory.
    const std::span<const uint8_t> data = reader.Take(chunkBytes, "the sound data");
    std::vector<int16_t> pcm(chunkBytes / 2);
    for (size_t i = 0; i < pcm.size(); ++i) {
        // The low byte comes first. The pair is joined as unsigned and then reinterpreted: FF FF
        // is 65535, which becomes -1.
        pcm[i] = static_cast<int16_t>(static_cast<uint16_t>(data[2 * i] | data[2 * i + 1] << 8));
    }
    return pcm;
}

void PutU16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    // Lowest byte first, the reverse of U32: 0x1234 goes out as 34 12 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<uint8_t>& out, std::string_view tag) {
    for (char letter : tag) out.push_back(static_cast<uint8_t>(letter));
}

}  // namespace

std::shared_ptr<const AudioClip> ParseClip(const std::string& name, std::span<const uint8_t> bytes) {
    if (bytes.size() > kMaximumFileBytes) {
        throw ClipFileError("clip '" + name + "': file of " + std::to_string(bytes.size()) + " bytes is too large");
    }
    ByteReader reader(name, bytes);
    // The opening tag, size and second tag take 12 bytes; anything shorter is reported as not RIFF
    // instead of as truncated.
    if (reader.Remaining() < 12 || reader.Tag() != "RIFF") reader.Fail("not a RIFF file");
    const uint32_t riffBytes = reader.U32();
    if (reader.Tag() != "WAVE") reader.Fail("not a WAVE file");
    // The RIFF size counts what follows it, including the 4 bytes of the WAVE tag already read. A
    // file with one frame has 48 bytes and a RIFF size of 40, so 36 must be left. Testing for less
    // than 4 first keeps the subtraction from wrapping.
    if (riffBytes < 4 || riffBytes - 4 > reader.Remaining()) reader.Fail("truncated: the RIFF size runs past the end");
    bool haveFormat = false;
    // A tail too short for a chunk header ends the walk without an error of its own.
    while (reader.Remaining() >= kChunkHeaderBytes) {
        const std::string_view tag = reader.Tag();
        const uint32_t chunkBytes = reader.U32();
        if (tag == "fmt ") {
            CheckFormat(reader, chunkBytes);
            haveFormat = true;
        } else if (tag == "data") {
            if (!haveFormat) reader.Fail("sound data comes before the format chunk");
            // Returns at the first sound data, so chunks after it are not looked at.
            return std::make_shared<const AudioClip>(name, ReadPcm(reader, chunkBytes));
        } else {
            reader.Skip(chunkBytes);
        }
        // A 5-byte chunk is followed by one filler byte. The second test lets a file end without
        // it.
        if (chunkBytes % 2 == 1 && reader.Remaining() > 0) reader.Skip(1);  // chunks are padded to even sizes
    }
    reader.Fail(haveFormat ? "has no sound data chunk" : "has no format chunk");
}

std::shared_ptr<const AudioClip> LoadClipFile(const std::string& name, const std::filesystem::path& path) {
    // With an error code, file_size does not throw, so the failure can be reported as a
    // ClipFileError naming the clip.
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error) throw ClipFileError("clip '" + name + "': cannot read " + path.string() + ": " + error.message());
    if (size > kMaximumFileBytes) {
        throw ClipFileError("clip '" + name + "': " + path.string() + " of " + std::to_string(size) +
                            " bytes is too large");
    }
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // Also catches a file that did not open or has shrunk since it was measured. An empty file
    // passes and is refused by ParseClip.
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        throw ClipFileError("clip '" + name + "': cannot read " + path.string());
    }
    return ParseClip(name, bytes);
}

std::vector<uint8_t> EncodeClip(const AudioClip& clip) {
    // Two bytes per sample make this even, so no padding byte is needed after the data.
    const uint32_t dataBytes = static_cast<uint32_t>(clip.Pcm().size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Everything after this field: 36 bytes of tags and headers plus the data. With the 8 bytes up
    // to here, that gives the 44 reserved above.
    PutU32(out, 4 + kChunkHeaderBytes + kFormatBytes + kChunkHeaderBytes + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, kFormatBytes);
    PutU16(out, kPcmFormat);
    PutU16(out, kAudioChannels);
    PutU32(out, kAudioSampleRate);
    PutU32(out, kAudioSampleRate * kBytesPerFrame);
    PutU16(out, kBytesPerFrame);
    PutU16(out, kBitsPerSample);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (int16_t sample : clip.Pcm()) PutU16(out, static_cast<uint16_t>(sample));
    return out;
}

}  // namespace engine
