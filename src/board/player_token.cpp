/*
 * Makes, reads and writes player tokens, and checks a presented secret against its stored salted
 * hash. Issue and Text produce what a client keeps, Parse turns it back into an id and a secret,
 * and StoredToken holds what is needed to recognise the secret later. Failures of OpenSSL throw,
 * while malformed text just gives no token.
 */
#include "board/player_token.h"

#include <charconv>
#include <stdexcept>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace board {
namespace {

constexpr char kDigits[] = "0123456789abcdef";

// Capital letters give -1 like any other stray character, which keeps a token to one spelling.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

template <std::size_t N>
void FillRandom(std::array<std::uint8_t, N>& bytes) {
    // RAND_bytes reports success with 1 only; throwing keeps a zeroed array from passing as a
    // secret or salt.
    if (RAND_bytes(bytes.data(), static_cast<int>(N)) != 1) throw std::runtime_error("the random source failed");
}

PlayerToken::Hash SaltedHash(const PlayerToken::Salt& salt, const PlayerToken::Secret& secret) {
    std::array<std::uint8_t, PlayerToken::kSaltBytes + PlayerToken::kSecretBytes> input{};
    std::copy(salt.begin(), salt.end(), input.begin());
    // Salt first, then secret, 48 bytes in all. Changing this layout would make every hash already
    // stored stop matching.
    std::copy(secret.begin(), secret.end(), input.begin() + PlayerToken::kSaltBytes);
    PlayerToken::Hash hash{};
    unsigned int length = 0;
    if (EVP_Digest(input.data(), input.size(), hash.data(), &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    // A plain fill before the buffer goes out of scope could be optimised away; this call is not.
    OPENSSL_cleanse(input.data(), input.size());
    return hash;
}

}  // namespace

PlayerToken PlayerToken::Issue(std::int64_t player) {
    PlayerToken token;
    token.player = player;
    FillRandom(token.secret);
    return token;
}

std::optional<PlayerToken> PlayerToken::Parse(std::string_view text) {
    const std::size_t dot = text.find('.');
    // One spelling per token: no sign, no leading zero.
    if (dot == std::string_view::npos || dot == 0 || text[0] < '1' || text[0] > '9') return std::nullopt;
    PlayerToken token;
    const auto [end, error] = std::from_chars(text.data(), text.data() + dot, token.player);
    // Refuses "12x." because parsing stops before the dot, and ids too large for 64 bits through
    // the error.
    if (error != std::errc{} || end != text.data() + dot || token.player <= 0) return std::nullopt;
    const std::string_view hex = text.substr(dot + 1);
    if (hex.size() != 2 * kSecretBytes) return std::nullopt;
    for (std::size_t i = 0; i < kSecretBytes; ++i) {
        const int high = HexValue(hex[2 * i]);
        const int low = HexValue(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // For "a7" the digits are 10 and 7, giving 10 * 16 + 7 = 167; Text splits 167 back into
        // the same two.
        token.secret[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return token;
}

std::string PlayerToken::Text() const {
    std::string text = std::to_string(player) + ".";
    for (const std::uint8_t byte : secret) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0f];
    }
    return text;
}

StoredToken StoredToken::Of(const PlayerToken::Secret& secret) {
    StoredToken stored;
    // Each call draws a new salt, so storing one secret twice gives different hashes.
    FillRandom(stored.salt);
    stored.hash = SaltedHash(stored.salt, secret);
    return stored;
}

bool StoredToken::Matches(const PlayerToken::Secret& secret) const {
    const PlayerToken::Hash given = SaltedHash(salt, secret);
    return CRYPTO_memcmp(given.data(), hash.data(), hash.size()) == 0;
}

}  // namespace board
