/*
 * Checks which addresses may be handed on for opening: http or https in either case, with a host
 * and without spaces or line breaks.
 */
#include "engine/device/web_address.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WebAddressTest, OnlyWebPagesMayBeOpened) {
    const std::pair<std::string, bool> cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://Example.com", true},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"/usr/bin/xterm", false},
        {"example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"", false},
    };
    // Three slashes leave the host empty, so that row is refused although its scheme is accepted.
    for (const auto& [url, openable] : cases) {
        EXPECT_EQ(WebAddress::IsOpenable(url), openable) << url;
    }
}

}  // namespace
}  // namespace engine
