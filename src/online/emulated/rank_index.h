#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The order of one board's records in memory, so that a record's rank is found by bisection
// instead of by counting the records ahead of it in the store: the cost of a page around a
// player no longer grows with the board. A copy of someone else's board (a leaderboard
// server's) holds only some of its records; their ranks are the ones the copy was given, and a
// record's position in the copy is no longer its rank.
class RankIndex {
public:
    // Where a record stands: lower keys first, equal keys in the order they were reached.
    struct Place {
        int64_t sortKey;
        int64_t reached;
        auto operator<=>(const Place&) const = default;
    };

    explicit RankIndex(std::vector<Place> sorted) : places(std::move(sorted)) {}

    // 1 for the first.
    int64_t PositionOf(const Place& place) const;
    int64_t RankAt(int64_t position) const;
    // The first position and how many follow it, of the records ranked `firstRank` to `lastRank`.
    std::pair<int64_t, int64_t> PositionsOfRanks(int64_t firstRank, int64_t lastRank) const;
    int64_t Size() const { return static_cast<int64_t>(places.size()); }
    // A record moved from `before` (none: a new record) to `now`. The ranks a copy was given
    // then no longer fit it: ranks are counted again until the copy is given new ones.
    void Move(const std::optional<Place>& before, const Place& now);
    // One rank per place, in order, never falling.
    void GiveRanks(std::vector<int64_t> ranks) { givenRanks = std::move(ranks); }

private:
    bool HasGivenRanks() const { return !givenRanks.empty() && givenRanks.size() == places.size(); }

    std::vector<Place> places;
    std::vector<int64_t> givenRanks;
};
