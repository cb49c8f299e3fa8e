/*
 * Folds bytes into a running 64-bit state and prints it as hex. Lengths are not mixed in, so
 * adding "ab" then "c" equals adding "abc".
 */
#include "engine/core/digest.h"

namespace engine {

Digest& Digest::Add(std::string_view bytes) {
    for (const char byte : bytes) AddByte(static_cast<std::uint8_t>(byte));
    return *this;
}

Digest& Digest::Add(std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) AddByte(byte);
    return *this;
}

std::string Digest::Hex() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    // Fills from the right, lowest nibble first, keeping leading zeros.
    for (int nibble = 0; nibble < 16; ++nibble) text[15 - nibble] = kDigits[(state >> (4 * nibble)) & 0xf];
    return text;
}

}  // namespace engine
