#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "board/player_token.h"
#include "online/emulated/rank_index.h"
#include "online/emulated/sqlite_database.h"

namespace board {

struct RegisteredPlayer {
    std::int64_t id = 0;
    std::string name;
    StoredToken token;
};

// One record of a board: its place (1 is the best), holder and value.
struct BoardRecord {
    std::int64_t rank = 0;
    std::string name;
    std::int64_t value = 0;

    bool operator==(const BoardRecord&) const = default;
};

// The server's own tables in SQLite: the registered players with their token hashes, and one
// score per player and board, better ones first, equal ones in the order they were reached.
// Every statement is prepared with bound values. Used from one thread at a time.
class BoardDatabase {
public:
    // ":memory:" for a database that lives in memory; throws StoreError when `file` cannot be
    // opened or is no database.
    explicit BoardDatabase(const std::string& file);
    BoardDatabase(const BoardDatabase&) = delete;
    BoardDatabase& operator=(const BoardDatabase&) = delete;

    // Runs `work` as one transaction: many changes at the cost of one commit.
    void InOneTransaction(const std::function<void()>& work);

    // Empty when a player of that name, in any case, is registered already.
    std::optional<RegisteredPlayer> Register(std::string_view name, std::string_view nameKey,
                                             const StoredToken& token);
    std::optional<RegisteredPlayer> PlayerWithId(std::int64_t id);
    std::optional<RegisteredPlayer> PlayerWithNameKey(std::string_view nameKey);

    // Keeps the better of the held score and `value`; true when `value` is now held.
    bool Submit(std::string_view board, std::int64_t player, std::int64_t value, bool higherIsBetter);
    std::optional<BoardRecord> RecordOf(std::string_view board, std::int64_t player);
    std::vector<BoardRecord> Top(std::string_view board, int count);
    // A page of `count` records with the player's near its middle; empty when they have none.
    std::vector<BoardRecord> Around(std::string_view board, std::int64_t player, int count);
    std::int64_t RecordCount(std::string_view board);

private:
    struct Held;

    // The statement of `sql`, prepared on first use and kept, ready for new values.
    SqliteStatement& Prepare(const std::string& sql);
    std::optional<Held> HeldScore(std::string_view board, std::int64_t player);
    std::int64_t RankOf(std::string_view board, const Held& held);
    // The board's order, read from the database on first use and kept up to date by Submit
    // from then on.
    RankIndex& OrderOf(std::string_view board);
    std::vector<BoardRecord> Records(SqliteStatement& query);

    SqliteDatabase database;
    std::unordered_map<std::string, RankIndex> orders;
    std::unordered_map<std::string, SqliteStatement> prepared;
    // Orders equal scores: the one reached first ranks first.
    std::int64_t lastReached = 0;
};

}  // namespace board
