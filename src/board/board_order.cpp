/*
 * Ranks places by bisection in a sorted vector, which Move keeps sorted by erasing before
 * inserting.
 */
#include "board/board_order.h"

#include <algorithm>

namespace board {

std::int64_t BoardOrder::RankOf(const Place& place) const {
    return std::lower_bound(places.begin(), places.end(), place) - places.begin() + 1;
}

void BoardOrder::Move(const std::optional<Place>& before, const Place& now) {
    if (before) {
        const auto held = std::lower_bound(places.begin(), places.end(), *before);
        // lower_bound may land on a later neighbour, so only an exact match is erased.
        if (held != places.end() && *held == *before) places.erase(held);
    }
    places.insert(std::upper_bound(places.begin(), places.end(), now), now);
}

}  // namespace board
