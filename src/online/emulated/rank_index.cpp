/*
 * Converts between places, positions and ranks by bisecting sorted vectors; without usable given
 * ranks, a position is its own rank.
 */
#include "online/emulated/rank_index.h"

#include <algorithm>

int64_t RankIndex::PositionOf(const Place& place) const {
    return std::ranges::lower_bound(places, place) - places.begin() + 1;
}

int64_t RankIndex::RankAt(int64_t position) const {
    if (!HasGivenRanks() || position < 1 || position > Size()) return position;
    return givenRanks[static_cast<std::size_t>(position - 1)];
}

std::pair<int64_t, int64_t> RankIndex::PositionsOfRanks(int64_t firstRank, int64_t lastRank) const {
    if (!HasGivenRanks()) return {firstRank, lastRank - firstRank + 1};
    // With given ranks 3, 7, 7, 12, asking for 5 to 10 finds indexes 1 and 3 and returns position
    // 2, count 2.
    const auto first = std::ranges::lower_bound(givenRanks, firstRank);
    const auto end = std::ranges::upper_bound(givenRanks, lastRank);
    return {first - givenRanks.begin() + 1, std::max<int64_t>(end - first, 0)};
}

void RankIndex::Move(const std::optional<Place>& before, const Place& now) {
    if (before) {
        const auto held = std::ranges::lower_bound(places, *before);
        if (held != places.end() && *held == *before) places.erase(held);
    }
    // Inserting after any equal place keeps the vector sorted, which every bisection here relies
    // on.
    places.insert(std::ranges::upper_bound(places, now), now);
    givenRanks.clear();
}
