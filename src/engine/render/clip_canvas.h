#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/color.h"
#include "engine/render/draw_list.h"
#include "engine/render/shape_mesh.h"

namespace engine {

// Where a clip draws one frame: a rectangle with its origin at the centre, in the
// clip's local units, x right and y up.
class ClipCanvas {
public:
    ClipCanvas(DrawList& list, SortKey key, Affine2D toWorld, glm::vec2 size, uint64_t textIdBase);

    glm::vec2 Size() const { return size; }

    // Later calls draw over earlier ones.
    void Fill(const ShapeSpec& shape, glm::vec2 center, const Color& color, float degrees = 0.0f);
    void Rectangle(glm::vec2 center, glm::vec2 rectangleSize, const Color& color, float degrees = 0.0f);
    void Circle(glm::vec2 center, float radius, const Color& color);
    void Text(const std::string& text, glm::vec2 center, float fontSize, const Color& color);

private:
    DrawList& list;
    SortKey key;
    Affine2D toWorld;
    glm::vec2 size;
    uint64_t textIdBase;
    uint64_t textsDrawn = 0;
    std::vector<Vertex> scratch;
};

}  // namespace engine
