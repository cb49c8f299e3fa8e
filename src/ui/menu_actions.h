#pragma once

#include <string>
#include <string_view>

class MenusManager;

using MenuAction = void (MenusManager::*)();

// What the menu buttons do, by the names of their objects.
class MenuActions {
public:
    // Null for a name that no button carries.
    static MenuAction ForButton(std::string_view buttonName);
    // The shared message: the phrase (left out when empty), the best survival distance as shown,
    // and the closing line naming the handle.
    static std::string ShareText(std::string_view phrase, float furthestDistance, std::string_view handle);
};
