/*
 * Moves a number or a 3D point one step along a critically damped spring. Both overloads cap the
 * gap the spring sees, then advance position and velocity together from the same coefficients. The
 * caller keeps the velocity and passes it back on the next step.
 */
#include "engine/render/smooth_damp.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

namespace {

// Keeps omega finite: a smooth time of 0 gives 2 / 0.0001 = 20000, not a division by zero.
constexpr float kShortestSmoothTime = 0.0001f;

struct Spring {
    float omega;
    float decay;
};

// The decay is a cheap rational fit of exp(-omega * dt) that stays stable for large steps.
Spring SpringFor(float smoothTime, float deltaTime) {
    const float omega = 2.0f / std::max(kShortestSmoothTime, smoothTime);
    const float k = omega * deltaTime;
    return {omega, 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k)};
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    const Spring spring = SpringFor(smoothTime, deltaTime);
    const float maxChange = maxSpeed * std::max(kShortestSmoothTime, smoothTime);
    const float change = std::clamp(current - target, -maxChange, maxChange);
    // When the gap is capped, the spring pulls toward a nearer point: from 10 to 0 with a cap of
    // 2, the goal is 8.
    const float goal = current - change;
    const float temp = (velocity + spring.omega * change) * deltaTime;
    velocity = (velocity - spring.omega * temp) * spring.decay;
    const float next = goal + (change + temp) * spring.decay;
    // Positive only when the step passed the target: from 0 to 1, a next of 1.2 gives 1 * 0.2.
    if ((target - current) * (next - target) > 0.0f) {
        velocity = 0.0f;
        return target;
    }
    return next;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime) {
    const Spring spring = SpringFor(smoothTime, deltaTime);
    const float maxChange = maxSpeed * std::max(kShortestSmoothTime, smoothTime);
    glm::vec3 change = current - target;
    const float distance = glm::length(change);
    // Scaling the whole vector caps its length and keeps its direction.
    if (distance > maxChange) change *= maxChange / distance;
    const glm::vec3 goal = current - change;
    const glm::vec3 temp = (velocity + spring.omega * change) * deltaTime;
    velocity = (velocity - spring.omega * temp) * spring.decay;
    const glm::vec3 next = goal + (change + temp) * spring.decay;
    if (glm::dot(target - current, next - target) > 0.0f) {
        velocity = glm::vec3(0.0f);
        return target;
    }
    return next;
}

}  // namespace engine
