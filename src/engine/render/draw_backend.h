#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace engine {

class DrawList;

// Where a frame's picture goes: a window, an offscreen surface. Headless runs have none.
class DrawBackend {
public:
    virtual ~DrawBackend() = default;

    // Draws the list into the back buffer; nothing is seen until Show.
    virtual void Draw(const DrawList& list) = 0;
    // Puts the drawn picture on screen (with vertical sync, waits for the display).
    virtual void Show() = 0;
    void Present(const DrawList& list) {
        Draw(list);
        Show();
    }
    // Writes the last presented picture as a PNG; on failure says why in `error`.
    virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
    // Size of the drawing surface in pixels; the camera's aspect follows it.
    virtual glm::ivec2 OutputSize() const = 0;
    // False while nobody can see the picture (a hidden or minimised window): nothing is drawn.
    virtual bool Visible() const { return true; }
};

}  // namespace engine
