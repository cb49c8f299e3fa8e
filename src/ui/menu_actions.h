#pragma once

#include <string>
#include <string_view>

// What the menu actions compose.
class MenuActions {
public:
    // The shared message: the phrase (left out when empty), the best survival distance as shown,
    // and the closing line naming the handle.
    static std::string ShareText(std::string_view phrase, float furthestDistance, std::string_view handle);
};
