#include "online/emulated/rank_index.h"

#include <algorithm>

int64_t RankIndex::RankOf(const Place& place) const {
    return std::ranges::lower_bound(places, place) - places.begin() + 1;
}

void RankIndex::Move(const std::optional<Place>& before, const Place& now) {
    if (before) {
        const auto held = std::ranges::lower_bound(places, *before);
        if (held != places.end() && *held == *before) places.erase(held);
    }
    places.insert(std::ranges::upper_bound(places, now), now);
}
