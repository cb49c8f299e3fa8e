#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Little-endian binary files built from a few kinds of values: bytes, unsigned and signed
// varints (seven bits a byte, the sign folded into the lowest bit), raw 32-bit floats (bit-exact)
// and strings with their length in front.
class ByteWriter {
public:
    void Byte(std::uint8_t value) { bytes.push_back(value); }
    void Unsigned(std::uint64_t value);
    void Signed(std::int64_t value);
    void Float(float value);
    void Text(std::string_view text);
    void Raw(std::span<const std::uint8_t> raw);

    const std::vector<std::uint8_t>& Bytes() const { return bytes; }
    std::vector<std::uint8_t> Take() { return std::move(bytes); }

private:
    std::vector<std::uint8_t> bytes;
};

// Reads what ByteWriter wrote. The first problem stops the reading: every later read gives
// nothing, and Error() names the problem and where it was met.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

    std::optional<std::uint8_t> Byte();
    std::optional<std::uint64_t> Unsigned();
    std::optional<std::int64_t> Signed();
    // Unsigned or signed values outside [lowest, highest] are a problem named after `what`.
    std::optional<std::uint64_t> Unsigned(std::uint64_t highest, std::string_view what);
    std::optional<std::int64_t> Signed(std::int64_t lowest, std::int64_t highest, std::string_view what);
    // NaN and the infinities are a problem.
    std::optional<float> Float(std::string_view what);
    std::optional<std::string> Text(std::size_t longest, std::string_view what);
    bool Expect(std::span<const std::uint8_t> raw, std::string_view what);

    // Records a problem of the caller's own, at the current place.
    void Fail(const std::string& problem);
    bool Failed() const { return !problem.empty(); }
    const std::string& Error() const { return problem; }
    bool AtEnd() const { return position == bytes.size(); }
    std::size_t Position() const { return position; }

private:
    bool Need(std::size_t count, std::string_view what);

    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
    std::string problem;
};

}  // namespace engine
