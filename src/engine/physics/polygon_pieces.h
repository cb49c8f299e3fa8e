#pragma once

#include <span>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// Splits a simple polygon (either winding) into convex pieces Box2D accepts: the
// polygon itself when it is convex with at most 8 points, triangles otherwise.
// Each piece lists indices into `points`. Throws std::invalid_argument for fewer
// than 3 points, no area, or an outline that crosses itself.
std::vector<std::vector<size_t>> SplitIntoConvexPieces(std::span<const glm::vec2> points);

}  // namespace engine
