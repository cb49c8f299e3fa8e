#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/object_handle.h"
#include "engine/core/random.h"

namespace engine {
class GameObject;
}
struct GameContext;

// The random draws of a round, kept apart from the engine's source: the menus, the cover and the
// effects draw from that one at moments the player decides, so a round drawing from it would not
// come out the same in its replay. Everything a round draws follows from its seed: what play
// brings (pickups, the first swing of the aim, shakes) from one source, and each piece of track,
// with all that stands on it, from a source of its own seeded by the piece's number, so a seed
// gives the same track however the round is played.
class RoundRandom {
public:
    // The next round plays this seed (a replay's), whatever it would have drawn.
    void RequestSeed(std::uint32_t roundSeed) { requested = roundSeed; }
    // The seed of a round starting now: the one requested, the daily track's, or a fresh draw
    // from the engine's source.
    static std::uint32_t NextSeed(GameContext& game);
    void Begin(std::uint32_t roundSeed);
    std::uint32_t Seed() const { return seed; }

    engine::Random& Play() { return play; }
    // The source of the next piece of track: it draws which piece, and what the piece's parts
    // draw while the piece is made.
    engine::Random& NextPiece();
    // The piece just made keeps that source for what its parts draw later.
    void PiecePlaced(const engine::GameObject& piece);
    // The source of the piece `part` stands on; the play source for anything off the track.
    engine::Random& ForPart(const engine::GameObject& part);

private:
    std::uint32_t seed = 0;
    std::optional<std::uint32_t> requested;
    engine::Random play;
    std::uint32_t piecesDrawn = 0;
    std::optional<engine::Random> placing;
    std::vector<std::pair<engine::ObjectHandle, engine::Random>> pieces;
};
