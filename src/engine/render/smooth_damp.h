#pragma once

#include <limits>

#include <glm/vec3.hpp>

namespace engine {

inline constexpr float kUnlimitedSpeed = std::numeric_limits<float>::infinity();

// One step of a critically damped spring from `current` toward `target`. `velocity` carries the
// spring's state from step to step; `smoothTime` is roughly the time to reach the target. A step
// that would pass the target lands on it and stops.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime);

}  // namespace engine
