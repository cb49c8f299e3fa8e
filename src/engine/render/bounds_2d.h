#pragma once

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "engine/render/affine_2d.h"

namespace engine {

// An axis-aligned box; empty until a point is included.
struct Bounds2D {
    glm::vec2 min{INFINITY};
    glm::vec2 max{-INFINITY};

    bool Empty() const { return min.x > max.x || min.y > max.y; }
    void Include(glm::vec2 point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    Bounds2D Grown(float margin) const { return {min - glm::vec2(margin), max + glm::vec2(margin)}; }
    bool Overlaps(const Bounds2D& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y;
    }
    // The box around this one after `map` (turned, scaled or mirrored).
    Bounds2D Transformed(const Affine2D& map) const {
        if (Empty()) return {};
        const glm::vec2 center = map.Apply((min + max) * 0.5f);
        const glm::vec2 half = (max - min) * 0.5f;
        const glm::vec2 extent = glm::abs(map.axisX) * half.x + glm::abs(map.axisY) * half.y;
        return {center - extent, center + extent};
    }
};

}  // namespace engine
