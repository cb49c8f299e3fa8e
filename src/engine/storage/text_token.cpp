/*
 * Turns text into a single token without spaces or line breaks and back. Escape rewrites byte by
 * byte; Unescape walks the token once, trying the one-letter escapes before the hex form, and
 * gives up on the whole token at the first malformed part.
 */
#include "engine/storage/text_token.h"

#include <charconv>

namespace engine {

namespace {

// Cannot clash with real text: a text of two quotes is escaped to \"\" with backslashes.
constexpr std::string_view kEmptyToken = "\"\"";
constexpr char kHexDigits[] = "0123456789ABCDEF";

bool NeedsHexEscape(unsigned char byte) { return byte < 0x20 || byte == 0x7f; }

void AppendEscaped(std::string& out, char c) {
    switch (c) {
        case ' ': out += "\\s"; return;
        case '\\': out += "\\\\"; return;
        case '"': out += "\\\""; return;
        case '\n': out += "\\n"; return;
        case '\r': out += "\\r"; return;
        case '\t': out += "\\t"; return;
        default: break;
    }
    // Unsigned, so that UTF-8 bytes from 0x80 up are not taken for negative values. Byte 0x1F
    // gives digits 1 and 15, written \x1F.
    auto byte = static_cast<unsigned char>(c);
    if (NeedsHexEscape(byte)) {
        out += "\\x";
        out += kHexDigits[byte >> 4];
        out += kHexDigits[byte & 0xf];
    } else {
        out += c;
    }
}

std::optional<char> SimpleEscape(char code) {
    switch (code) {
        case 's': return ' ';
        case '\\': return '\\';
        case '"': return '"';
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        default: return std::nullopt;
    }
}

std::optional<char> HexByte(std::string_view twoDigits) {
    unsigned value = 0;
    auto [end, error] = std::from_chars(twoDigits.data(), twoDigits.data() + twoDigits.size(), value, 16);
    // Both digits must be used up: "1G" stops after the 1 and is refused.
    if (error != std::errc() || end != twoDigits.data() + twoDigits.size()) return std::nullopt;
    return static_cast<char>(value);
}

}  // namespace

std::string TextToken::Escape(std::string_view text) {
    if (text.empty()) return std::string(kEmptyToken);
    std::string out;
    out.reserve(text.size());
    for (char c : text) AppendEscaped(out, c);
    return out;
}

std::optional<std::string> TextToken::Unescape(std::string_view token) {
    if (token == kEmptyToken) return std::string();
    if (token.empty()) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < token.size(); ++i) {
        char c = token[i];
        // Escape never leaves these bytes bare, so meeting one means the token is damaged.
        if (c == '"' || NeedsHexEscape(static_cast<unsigned char>(c)) || c == ' ') return std::nullopt;
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps onto the code after the backslash; a token ending in a lone backslash has none.
        if (++i == token.size()) return std::nullopt;
        if (auto simple = SimpleEscape(token[i])) {
            out += *simple;
            continue;
        }
        // With i on the x, both digits must lie inside the token: \x1F has size 4 and i = 1, so i
        // + 2 = 3 just fits.
        if (token[i] != 'x' || i + 2 >= token.size()) return std::nullopt;
        auto hex = HexByte(token.substr(i + 1, 2));
        if (!hex) return std::nullopt;
        out += *hex;
        i += 2;
    }
    return out;
}

}  // namespace engine
