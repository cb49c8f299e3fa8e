#pragma once

#include <string>

namespace engine {

// How the game's window opens. Free of SDL, so that the app can fill it in.
struct WindowOptions {
    std::string title = "Fwump";
    int width = 1280;
    int height = 720;
    // The window cannot be made smaller than this; 0 leaves it to the window manager.
    int minimumWidth = 0;
    int minimumHeight = 0;
    // Full screen at the desktop's resolution; `width` and `height` are the size it leaves to.
    bool fullscreen = false;
    bool vSync = true;
};

}  // namespace engine
