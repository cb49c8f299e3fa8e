#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <vector>

namespace board {

// One board's order in memory, so that a record's rank is found by bisection instead of by
// counting the records ahead of it in the database: a page around a player costs the same on
// a board of a million scores as on one of ten.
class BoardOrder {
public:
    // Where a record stands: lower keys first, equal keys in the order they were reached.
    struct Place {
        std::int64_t sortKey = 0;
        std::int64_t reached = 0;
        auto operator<=>(const Place&) const = default;
    };

    explicit BoardOrder(std::vector<Place> sorted) : places(std::move(sorted)) {}

    // 1 for the best.
    std::int64_t RankOf(const Place& place) const;
    std::int64_t Size() const { return static_cast<std::int64_t>(places.size()); }
    // A record moved from `before` (none: a new record) to `now`.
    void Move(const std::optional<Place>& before, const Place& now);

private:
    std::vector<Place> places;
};

}  // namespace board
