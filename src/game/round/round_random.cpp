/*
 * Turns one round seed into separate generators, one for play and one for each piece of track.
 * Begin clears the previous round; after it, NextPiece opens a piece's generator and PiecePlaced
 * files it under the piece's handle. ForPart finds it again by climbing from a part through its
 * parents.
 */
#include "game/round/round_random.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/game_context.h"

namespace {

// Any stream number gives a seed unrelated to its neighbours' (the splitmix finaliser).
std::uint32_t StreamSeed(std::uint32_t roundSeed, std::uint32_t stream) {
    std::uint64_t mixed = (static_cast<std::uint64_t>(roundSeed) << 32 | stream) + 0x9e3779b97f4a7c15ull;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ull;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebull;
    return static_cast<std::uint32_t>(mixed ^ (mixed >> 31));
}

// Pieces are numbered upwards from 0, so the highest number keeps play apart from them.
constexpr std::uint32_t kPlayStream = 0xffffffffu;

}  // namespace

std::uint32_t RoundRandom::NextSeed(GameContext& game) {
    // The exchange empties the request, so it serves one round.
    if (const std::optional<std::uint32_t> chosen = std::exchange(game.roundRandom.requested, std::nullopt)) return *chosen;
    if (game.daily.playingDaily && game.menu.playingSurvival) return DailyTrack::Seed(game.daily.date);
    return game.engine.random().Bits();
}

void RoundRandom::Begin(std::uint32_t roundSeed) {
    seed = roundSeed;
    play.Seed(StreamSeed(roundSeed, kPlayStream));
    piecesDrawn = 0;
    placing.reset();
    pieces.clear();
}

engine::Random& RoundRandom::NextPiece() {
    placing.emplace(StreamSeed(seed, piecesDrawn++));
    return *placing;
}

void RoundRandom::PiecePlaced(const engine::GameObject& piece) {
    std::erase_if(pieces, [](const auto& entry) { return !entry.first; });
    // Stores a copy of the generator as it stands, so later draws continue where the making
    // stopped.
    if (placing) pieces.emplace_back(piece.Handle(), *placing);
    placing.reset();
}

engine::Random& RoundRandom::ForPart(const engine::GameObject& part) {
    for (const engine::GameObject* object = &part; object; object = object->Parent()) {
        const auto found =
            std::ranges::find_if(pieces, [object](const auto& entry) { return entry.first.Get() == object; });
        if (found != pieces.end()) return found->second;
    }
    // A piece still being made is not in the list yet, so its parts draw from `placing`.
    return placing ? *placing : play;
}
