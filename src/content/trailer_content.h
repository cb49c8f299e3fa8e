#pragma once

namespace engine {
class Scene;
}

inline constexpr const char* kTrailerTemplate = "Trailer";

// Turns the built game scene into the promotional title sequence: every round is played by the
// trailer's scripted character, with three title cards over the view and the music layers it
// starts. Call after BuildGameScene.
void BuildTrailerScene(engine::Scene& scene);
