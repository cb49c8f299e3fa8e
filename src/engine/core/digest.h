#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// FNV-1a over 64 bits: tells data apart (another version of a file, a damaged copy); it is no
// guard against someone who wants two files to look alike.
class Digest {
public:
    Digest& Add(std::string_view bytes);
    Digest& Add(std::span<const std::uint8_t> bytes);

    std::uint64_t Value() const { return state; }
    // Sixteen lower-case hex digits.
    std::string Hex() const;

private:
    static constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325ull;
    static constexpr std::uint64_t kPrime = 0x100000001b3ull;

    void AddByte(std::uint8_t byte) { state = (state ^ byte) * kPrime; }

    std::uint64_t state = kOffsetBasis;
};

}  // namespace engine
