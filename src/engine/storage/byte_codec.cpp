/*
 * Packs values one after another into a byte vector and reads them back in the same order. Nothing
 * in the bytes tells which kind of value comes next, so reader and writer must make matching
 * calls. On the reading side Need guards the bounds and Fail records the problem; once one is
 * recorded, Need refuses, and the reads built on it give nothing.
 */
#include "engine/storage/byte_codec.h"

#include <bit>
#include <cmath>

namespace engine {
namespace {

// Nine bytes of seven bits carry 63 bits, so a full 64-bit value needs a tenth.
constexpr int kMostVarintBytes = 10;

// Keeps small negative numbers short: 0, -1, 1, -2 become 0, 1, 2, 3. The right shift gives all
// ones for a negative value, which flips the other bits.
std::uint64_t FoldSign(std::int64_t value) {
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

std::int64_t UnfoldSign(std::uint64_t value) {
    // For 3 this is 1 ^ -1, which is -2.
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

}  // namespace

void ByteWriter::Unsigned(std::uint64_t value) {
    // The top bit says that more bytes follow. 300 is written as 0xAC, its low seven bits with the
    // mark, and then 0x02.
    while (value >= 0x80) {
        bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    bytes.push_back(static_cast<std::uint8_t>(value));
}

void ByteWriter::Signed(std::int64_t value) { Unsigned(FoldSign(value)); }

void ByteWriter::Float(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    // Shifting puts the low byte first whatever the machine's own byte order: 1.0f, 0x3F800000,
    // becomes 00 00 80 3F.
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
}

void ByteWriter::Text(std::string_view text) {
    Unsigned(text.size());
    bytes.insert(bytes.end(), text.begin(), text.end());
}

void ByteWriter::Raw(std::span<const std::uint8_t> raw) { bytes.insert(bytes.end(), raw.begin(), raw.end()); }

void ByteReader::Fail(const std::string& what) {
    // Later problems are often consequences of the first, so the first one stays.
    if (problem.empty()) problem = what + " (at byte " + std::to_string(position) + ")";
}

bool ByteReader::Need(std::size_t count, std::string_view what) {
    if (Failed()) return false;
    // Position does not pass the end, so the subtraction cannot wrap, while position + count could
    // for a huge count.
    if (bytes.size() - position >= count) return true;
    Fail("ends in the middle of " + std::string(what) + ": the file is cut short");
    return false;
}

std::optional<std::uint8_t> ByteReader::Byte() {
    if (!Need(1, "a value")) return std::nullopt;
    return bytes[position++];
}

std::optional<std::uint64_t> ByteReader::Unsigned() {
    std::uint64_t value = 0;
    for (int index = 0; index < kMostVarintBytes; ++index) {
        const auto byte = Byte();
        if (!byte) return std::nullopt;
        // The low groups come first: 0xAC, 0x02 gives 44 + (2 << 7) = 300.
        value |= static_cast<std::uint64_t>(*byte & 0x7f) << (7 * index);
        if ((*byte & 0x80) == 0) return value;
    }
    Fail("a number runs over ten bytes");
    return std::nullopt;
}

std::optional<std::int64_t> ByteReader::Signed() {
    const auto folded = Unsigned();
    if (!folded) return std::nullopt;
    return UnfoldSign(*folded);
}

std::optional<std::uint64_t> ByteReader::Unsigned(std::uint64_t highest, std::string_view what) {
    const auto value = Unsigned();
    if (!value) return std::nullopt;
    // The number has been consumed by now, so the reported position is the byte after it.
    if (*value > highest) {
        Fail(std::string(what) + " is " + std::to_string(*value) + ", more than " + std::to_string(highest));
        return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> ByteReader::Signed(std::int64_t lowest, std::int64_t highest, std::string_view what) {
    const auto value = Signed();
    if (!value) return std::nullopt;
    if (*value < lowest || *value > highest) {
        Fail(std::string(what) + " is " + std::to_string(*value) + ", outside " + std::to_string(lowest) + " to " +
             std::to_string(highest));
        return std::nullopt;
    }
    return value;
}

std::optional<float> ByteReader::Float(std::string_view what) {
    if (!Need(4, what)) return std::nullopt;
    std::uint32_t bits = 0;
    for (int shift = 0; shift < 32; shift += 8) bits |= static_cast<std::uint32_t>(bytes[position++]) << shift;
    const float value = std::bit_cast<float>(bits);
    // ByteWriter::Float does not check this, so a NaN can be written but not read back.
    if (!std::isfinite(value)) {
        Fail(std::string(what) + " is not a finite number");
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> ByteReader::Text(std::size_t longest, std::string_view what) {
    const auto length = Unsigned(longest, std::string("the length of ") + std::string(what));
    // The length is held against both the limit and the bytes left before the string is made, so a
    // damaged length cannot cause a huge allocation.
    if (!length || !Need(static_cast<std::size_t>(*length), what)) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(bytes.data() + position), static_cast<std::size_t>(*length));
    position += static_cast<std::size_t>(*length);
    return text;
}

bool ByteReader::Expect(std::span<const std::uint8_t> raw, std::string_view what) {
    if (!Need(raw.size(), what)) return false;
    for (std::size_t index = 0; index < raw.size(); ++index) {
        // On a mismatch the position has not moved, so the error points at the start of the
        // expected bytes.
        if (bytes[position + index] != raw[index]) {
            Fail("does not start with " + std::string(what));
            return false;
        }
    }
    position += raw.size();
    return true;
}

}  // namespace engine
