/*
 * Defines an RGBA colour with a channel-wise product for tinting and a clamped blend, plus a few
 * named constants.
 */
#pragma once

#include <algorithm>

namespace engine {

// Straight (not premultiplied) colour, each channel 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    bool operator==(const Color&) const = default;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Alpha multiplies too, so a tint with alpha 0.5 halves the opacity. The result is not
    // clamped.
    Color operator*(const Color& other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }

    static Color Lerp(const Color& from, const Color& to, float t) {
        // A t outside the range counts as the nearer end: 1.5 blends like 1 and never overshoots
        // `to`.
        const float k = std::clamp(t, 0.0f, 1.0f);
        return {from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k,
                from.a + (to.a - from.a) * k};
    }
};

namespace colors {
inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
// The dark field everything is drawn on.
inline constexpr Color kDarkField{0.055f, 0.063f, 0.094f, 1.0f};
}  // namespace colors

}  // namespace engine
