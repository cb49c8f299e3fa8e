#pragma once

namespace engine {
class Scene;
}

// The first piece of every round: 8 units tall, centred on its origin, with deadly walls on both
// sides and a ledge just below the character's start, where it lands when it has grown in.
inline constexpr const char* kStartingPieceTemplate = "StartingPiece";

void RegisterStartingPiece(engine::Scene& scene);
