#pragma once

namespace engine {
class Scene;
}  // namespace engine

// Name of the template that builds the transition cover: a TransitionManager with its two walls,
// their spark emitters, the exit background and the loading indicators. Instantiate it as a
// child of the main camera so the cover follows the camera up the track.
inline constexpr const char* kTransitionCoverTemplate = "TransitionCover";

void RegisterTransitionContent(engine::Scene& scene);
