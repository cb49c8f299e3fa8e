#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <vector>

// The order of one board's records in memory, so that a record's rank is found by bisection
// instead of by counting the records ahead of it in the store: the cost of a page around a
// player no longer grows with the board.
class RankIndex {
public:
    // Where a record stands: lower keys first, equal keys in the order they were reached.
    struct Place {
        int64_t sortKey;
        int64_t reached;
        auto operator<=>(const Place&) const = default;
    };

    explicit RankIndex(std::vector<Place> sorted) : places(std::move(sorted)) {}

    // 1 for the best.
    int64_t RankOf(const Place& place) const;
    int64_t Size() const { return static_cast<int64_t>(places.size()); }
    // A record moved from `before` (none: a new record) to `now`.
    void Move(const std::optional<Place>& before, const Place& now);

private:
    std::vector<Place> places;
};
