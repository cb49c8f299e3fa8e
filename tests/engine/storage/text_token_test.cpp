/*
 * Checks TextToken from both sides: escaped text holds no space, tab or line break and unescapes
 * to exactly what went in, and malformed tokens come back as an empty optional.
 */
#include "engine/storage/text_token.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TextTokenTest, AnyTextRoundTripsAsOneWhitespaceFreeToken) {
    // The empty text must round-trip too, yet the other test refuses the empty token, so Escape
    // has to write something for it.
    const std::string texts[] = {
        "",
        "plain",
        "two words",
        " leading and trailing ",
        "line one\nline two\r\n",
        "tab\there",
        "back\\slash and \"quotes\"",
        "\"\"",
        "\\s",
        std::string("nul\0byte", 8),
        "bell\x07 del\x7f",
        "유니코드 Grüße 中文",
    };
    for (const auto& text : texts) {
        std::string token = TextToken::Escape(text);
        SCOPED_TRACE(token);
        EXPECT_EQ(token.find_first_of(" \t\n\r"), std::string::npos);
        auto back = TextToken::Unescape(token);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, text);
    }
}

TEST(TextTokenTest, RejectsTokensEscapeNeverWrites) {
    const std::string tokens[] = {"", "a b", "trailing\\", "\\q", "\\x4", "\\xZZ", "quo\"te", "new\nline"};
    for (const auto& token : tokens) {
        EXPECT_FALSE(TextToken::Unescape(token).has_value()) << token;
    }
}

}  // namespace
}  // namespace engine
