#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes any text as one token with no whitespace in it, so stored lines can be
// split on spaces, and reads it back byte for byte. Printable bytes and UTF-8
// stay as they are; space, backslash, quote and control bytes are escaped
// (\s \\ \" \n \r \t \xHH) and the empty text is "".
class TextToken {
public:
    static std::string Escape(std::string_view text);
    // Empty when the token is not one that Escape could have written.
    static std::optional<std::string> Unescape(std::string_view token);
};

}  // namespace engine
