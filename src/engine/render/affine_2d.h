#pragma once

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace engine {

// A 2D affine map: p -> origin + p.x * axisX + p.y * axisY. Objects only turn about z,
// so the x, y part of a world matrix is all the drawing needs.
struct Affine2D {
    glm::vec2 origin{0.0f};
    glm::vec2 axisX{1.0f, 0.0f};
    glm::vec2 axisY{0.0f, 1.0f};

    glm::vec2 Apply(glm::vec2 p) const { return origin + p.x * axisX + p.y * axisY; }

    // This map applied after `inner`.
    Affine2D After(const Affine2D& inner) const {
        return {Apply(inner.origin), inner.axisX.x * axisX + inner.axisX.y * axisY,
                inner.axisY.x * axisX + inner.axisY.y * axisY};
    }

    // How long a local unit becomes along the axis it stretches most.
    float LargestScale() const { return std::sqrt(std::max(glm::dot(axisX, axisX), glm::dot(axisY, axisY))); }

    static Affine2D FromMatrix(const glm::mat4& m) {
        return {{m[3].x, m[3].y}, {m[0].x, m[0].y}, {m[1].x, m[1].y}};
    }
};

}  // namespace engine
