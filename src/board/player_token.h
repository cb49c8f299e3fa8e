#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace board {

// A player's token: "<player id>.<64 hexadecimal digits>". The id says whose hash to check; the
// secret is 32 bytes from the system's random source. The server keeps only a salted SHA-256 of
// the secret: a secret of 256 random bits needs no key stretching to resist guessing, and a fast
// hash keeps every submission cheap.
struct PlayerToken {
    static constexpr std::size_t kSecretBytes = 32;
    static constexpr std::size_t kSaltBytes = 16;
    using Secret = std::array<std::uint8_t, kSecretBytes>;
    using Salt = std::array<std::uint8_t, kSaltBytes>;
    using Hash = std::array<std::uint8_t, 32>;

    std::int64_t player = 0;
    Secret secret{};

    // A fresh secret for `player`; throws when the random source fails.
    static PlayerToken Issue(std::int64_t player);
    // The token's text, or empty when it is not one.
    static std::optional<PlayerToken> Parse(std::string_view text);
    std::string Text() const;
};

// What the server stores of a token.
struct StoredToken {
    PlayerToken::Salt salt{};
    PlayerToken::Hash hash{};

    static StoredToken Of(const PlayerToken::Secret& secret);
    // Takes the same time wherever the hashes differ.
    bool Matches(const PlayerToken::Secret& secret) const;
};

}  // namespace board
