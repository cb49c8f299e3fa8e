#pragma once

#include <string>
#include <string_view>

namespace engine {

// The one rule for addresses handed to a browser: web pages only, so a
// configured or scripted value can never launch a local file or program.
class WebAddress {
public:
    static bool IsOpenable(std::string_view url);
    // IsOpenable, and a log line saying why when not.
    static bool AllowOpening(const std::string& url);
};

}  // namespace engine
