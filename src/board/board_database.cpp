/*
 * Keeps players and their best scores in SQLite, with each board's order also held in memory for
 * ranks. Submit compares a new score with the stored row, writes it only when better, then moves
 * the place in the in-memory order if that board's order has been loaded. Top and Around read
 * their records from SQLite, while ranks of single players and record counts come from the order.
 * SQL statements are prepared once and shared by text, so a statement must be read to its end or
 * released before the same text is used again.
 */
#include "board/board_database.h"

#include <algorithm>

namespace board {

// Where a held score stands: lower keys first, equal keys in the order they were reached.
struct BoardDatabase::Held {
    std::int64_t value;
    // Smaller is better on each board: Submit negates the value where higher scores win.
    std::int64_t sortKey;
    // The number lastReached had when this score was stored, so it tells two equal keys apart.
    std::int64_t reached;
};

namespace {

// Register relies on name_key being UNIQUE and Submit on the (board, player) primary key, as their
// ON CONFLICT clauses name these columns. The index has the same column order as the ORDER BY of
// Top, Around and OrderOf, so one board's records are read already sorted.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS board_players (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    name_key TEXT NOT NULL UNIQUE,
    token_salt BLOB NOT NULL,
    token_hash BLOB NOT NULL
);
CREATE TABLE IF NOT EXISTS board_scores (
    board TEXT NOT NULL,
    player INTEGER NOT NULL REFERENCES board_players(id),
    value INTEGER NOT NULL,
    sort_key INTEGER NOT NULL,
    reached INTEGER NOT NULL,
    PRIMARY KEY (board, player)
);
CREATE INDEX IF NOT EXISTS board_scores_order ON board_scores (board, sort_key, reached);
)sql";

// PlayerWithId reads these columns by number, so their order here must match the indexes there.
constexpr const char* kPlayerColumns = "SELECT id, name, token_salt, token_hash FROM board_players ";
// Records reads the name as column 0 and the value as column 1; callers append their own WHERE
// clause after the trailing space.
constexpr const char* kRecordColumns =
    "SELECT board_players.name, board_scores.value FROM board_scores "
    "JOIN board_players ON board_players.id = board_scores.player ";

}  // namespace

BoardDatabase::BoardDatabase(const std::string& file) : database(file) {
    // SQLite enforces foreign keys only on connections that ask for it, so REFERENCES in the
    // schema depends on this line.
    database.Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;");
    database.Execute(kSchema);
    // Numbering goes on from the highest stored number, so scores from before a restart still rank
    // ahead of later equal ones. An empty table gives 0.
    SqliteStatement& last = Prepare("SELECT COALESCE(MAX(reached), 0) FROM board_scores");
    if (last.Step()) lastReached = last.Integer(0);
    last.Release();
}

// References into an unordered_map stay valid when it grows, so a caller may hold one statement
// while another is prepared, as Around does.
SqliteStatement& BoardDatabase::Prepare(const std::string& sql) {
    auto kept = prepared.find(sql);
    if (kept == prepared.end()) kept = prepared.emplace(sql, database.Prepare(sql)).first;
    return kept->second.Reset();
}

void BoardDatabase::InOneTransaction(const std::function<void()>& work) { database.InOneTransaction(work); }

std::optional<RegisteredPlayer> BoardDatabase::Register(std::string_view name, std::string_view nameKey,
                                                        const StoredToken& token) {
    SqliteStatement& insert = Prepare(
        "INSERT INTO board_players (name, name_key, token_salt, token_hash) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT (name_key) DO NOTHING");
    insert.Bind(1, name).Bind(2, nameKey).Bind(3, token.salt).Bind(4, token.hash).Run();
    // The insert itself is the test for a taken name: a conflict on name_key changes no row.
    if (database.Changes() == 0) return std::nullopt;
    return RegisteredPlayer{database.LastInsertedRow(), std::string(name), token};
}

std::optional<RegisteredPlayer> BoardDatabase::PlayerWithId(std::int64_t id) {
    SqliteStatement& query = Prepare(std::string(kPlayerColumns) + "WHERE id = ?1");
    query.Bind(1, id);
    RegisteredPlayer player;
    // The player counts as found only when both token blobs could be read as well.
    const bool found = query.Step() && query.Blob(2, player.token.salt) && query.Blob(3, player.token.hash);
    if (found) {
        player.id = query.Integer(0);
        player.name = query.Text(1);
    }
    query.Release();
    if (!found) return std::nullopt;
    return player;
}

std::optional<RegisteredPlayer> BoardDatabase::PlayerWithNameKey(std::string_view nameKey) {
    SqliteStatement& query = Prepare("SELECT id FROM board_players WHERE name_key = ?1");
    query.Bind(1, nameKey);
    const std::optional<std::int64_t> id = query.Step() ? std::optional(query.Integer(0)) : std::nullopt;
    query.Release();
    if (!id) return std::nullopt;
    return PlayerWithId(*id);
}

// The primary key allows one row at most, so a single Step is enough, and Release ends the query
// without stepping to its end.
std::optional<BoardDatabase::Held> BoardDatabase::HeldScore(std::string_view board, std::int64_t player) {
    SqliteStatement& query =
        Prepare("SELECT value, sort_key, reached FROM board_scores WHERE board = ?1 AND player = ?2");
    query.Bind(1, board).Bind(2, player);
    std::optional<Held> held;
    if (query.Step()) held = Held{query.Integer(0), query.Integer(1), query.Integer(2)};
    query.Release();
    return held;
}

bool BoardDatabase::Submit(std::string_view board, std::int64_t player, std::int64_t value, bool higherIsBetter) {
    // With higher scores better, 700 becomes -700 and sorts ahead of 500 as -500; otherwise the
    // value is its own key.
    const std::int64_t sortKey = higherIsBetter ? -value : value;
    // Read before the upsert overwrites the row, because Move below needs the old key and number
    // to find the old place.
    const std::optional<Held> held = HeldScore(board, player);
    // An equal score is turned down too, so a player who repeats a result keeps the earlier place.
    if (held && held->sortKey <= sortKey) return false;
    SqliteStatement& upsert = Prepare(
        "INSERT INTO board_scores (board, player, value, sort_key, reached) VALUES (?1, ?2, ?3, ?4, ?5) "
        "ON CONFLICT (board, player) DO UPDATE SET value = ?3, sort_key = ?4, reached = ?5");
    upsert.Bind(1, board).Bind(2, player).Bind(3, value).Bind(4, sortKey).Bind(5, ++lastReached).Run();
    // An order not read yet is read with the new score in it.
    const auto order = orders.find(std::string(board));
    if (order == orders.end()) return true;
    std::optional<RankIndex::Place> before;
    if (held) before = RankIndex::Place{held->sortKey, held->reached};
    order->second.Move(before, {sortKey, lastReached});
    return true;
}

RankIndex& BoardDatabase::OrderOf(std::string_view board) {
    const auto loaded = orders.find(std::string(board));
    if (loaded != orders.end()) return loaded->second;
    SqliteStatement& query =
        Prepare("SELECT sort_key, reached FROM board_scores WHERE board = ?1 ORDER BY sort_key, reached");
    query.Bind(1, board);
    std::vector<RankIndex::Place> places;
    while (query.Step()) places.push_back({query.Integer(0), query.Integer(1)});
    // The query sorts by key and then number, the order in which RankIndex::Place values are
    // built. A board without scores gets an empty order.
    return orders.emplace(std::string(board), RankIndex(std::move(places))).first->second;
}

std::int64_t BoardDatabase::RankOf(std::string_view board, const Held& held) {
    return OrderOf(board).PositionOf({held.sortKey, held.reached});
}

std::optional<BoardRecord> BoardDatabase::RecordOf(std::string_view board, std::int64_t player) {
    const std::optional<Held> held = HeldScore(board, player);
    // The rank is worked out last, so a player without a score does not cause the board's order to
    // be loaded.
    const std::optional<RegisteredPlayer> holder = held ? PlayerWithId(player) : std::nullopt;
    if (!holder) return std::nullopt;
    return BoardRecord{RankOf(board, *held), holder->name, held->value};
}

std::vector<BoardRecord> BoardDatabase::Records(SqliteStatement& query) {
    // Ranks are left at 0 here, since a row does not know its place; Top and Around fill them in.
    std::vector<BoardRecord> records;
    while (query.Step()) records.push_back({0, query.Text(0), query.Integer(1)});
    return records;
}

std::vector<BoardRecord> BoardDatabase::Top(std::string_view board, int count) {
    SqliteStatement& query = Prepare(std::string(kRecordColumns) +
                              "WHERE board_scores.board = ?1 ORDER BY board_scores.sort_key, board_scores.reached "
                              "LIMIT ?2");
    query.Bind(1, board).Bind(2, std::int64_t{count});
    std::vector<BoardRecord> records = Records(query);
    for (std::size_t i = 0; i < records.size(); ++i) records[i].rank = static_cast<std::int64_t>(i) + 1;
    return records;
}

std::vector<BoardRecord> BoardDatabase::Around(std::string_view board, std::int64_t player, int count) {
    const std::optional<Held> held = HeldScore(board, player);
    if (!held) return {};
    // Up to `count` records on either side of the player's, each side read from its place in the
    // board's index, never by skipping the records ahead of it.
    SqliteStatement& before = Prepare(std::string(kRecordColumns) +
                               "WHERE board_scores.board = ?1 AND (board_scores.sort_key, board_scores.reached) < "
                               "(?2, ?3) ORDER BY board_scores.sort_key DESC, board_scores.reached DESC LIMIT ?4");
    // This side is read from the player outwards, nearest first, so that LIMIT keeps the closest
    // records; the reverse below puts them back in board order.
    before.Bind(1, board).Bind(2, held->sortKey).Bind(3, held->reached).Bind(4, std::int64_t{count});
    std::vector<BoardRecord> records = Records(before);
    std::reverse(records.begin(), records.end());
    // Index of the player's own record once the second half is appended, because that half starts
    // with it through the >= comparison.
    const std::int64_t playerAt = static_cast<std::int64_t>(records.size());
    SqliteStatement& after = Prepare(std::string(kRecordColumns) +
                              "WHERE board_scores.board = ?1 AND (board_scores.sort_key, board_scores.reached) >= "
                              "(?2, ?3) ORDER BY board_scores.sort_key, board_scores.reached LIMIT ?4");
    after.Bind(1, board).Bind(2, held->sortKey).Bind(3, held->reached).Bind(4, std::int64_t{count});
    const std::vector<BoardRecord> rest = Records(after);
    records.insert(records.end(), rest.begin(), rest.end());
    // As many above as below, moved in from either end of the board.
    const std::int64_t size = static_cast<std::int64_t>(records.size());
    // With count 5 and rank 10 of 100, ranks 5 to 14 are read and playerAt is 5, so first is 3 and
    // the page holds ranks 8 to 12. At rank 100 only six records are read, first is held to 1, and
    // the page is 96 to 100.
    const std::int64_t first = std::clamp<std::int64_t>(playerAt - count / 2, 0, std::max<std::int64_t>(0, size - count));
    const std::int64_t last = std::min<std::int64_t>(size, first + count);
    std::vector<BoardRecord> page(records.begin() + first, records.begin() + last);
    const std::int64_t playerRank = RankOf(board, *held);
    // Counts out from the player's rank: in the first example 10 - 5 + 3 gives 8 for the first
    // record.
    for (std::int64_t i = 0; i < last - first; ++i) page[i].rank = playerRank - playerAt + first + i;
    return page;
}

std::int64_t BoardDatabase::RecordCount(std::string_view board) { return OrderOf(board).Size(); }

}  // namespace board
