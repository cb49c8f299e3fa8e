#pragma once

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// More fingers than any screen reports; touches beyond these are ignored, so a flood of them
// cannot grow the list that every touch event searches.
inline constexpr int kMaxTouches = 20;

// One finger on the screen this frame. Positions are window pixels, origin top left.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // motion this frame

    bool operator==(const Touch&) const = default;
};

}  // namespace engine
