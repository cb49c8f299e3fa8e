#include "board/board_database.h"

#include <algorithm>
#include <cstring>

#include <sqlite3.h>

namespace board {

// A prepared statement of the database's cache: values bound by position (from 1), stepped,
// columns read; reset for its next use when done with.
class BoardDatabase::Statement {
public:
    Statement(const BoardDatabase& owner, sqlite3_stmt* statement) : owner(owner), statement(statement) {}
    Statement(const Statement&) = delete;
    ~Statement() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }

    Statement& Bind(int index, std::int64_t value) { return Check(sqlite3_bind_int64(statement, index, value)); }
    Statement& Bind(int index, std::string_view text) {
        return Check(sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    }
    template <std::size_t N>
    Statement& Bind(int index, const std::array<std::uint8_t, N>& bytes) {
        return Check(sqlite3_bind_blob(statement, index, bytes.data(), static_cast<int>(N), SQLITE_TRANSIENT));
    }
    // True while a row is there to read.
    bool Step() {
        const int code = sqlite3_step(statement);
        if (code == SQLITE_ROW) return true;
        if (code != SQLITE_DONE) owner.Fail("running a statement");
        return false;
    }
    std::int64_t Integer(int column) const { return sqlite3_column_int64(statement, column); }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : "";
    }
    template <std::size_t N>
    bool Blob(int column, std::array<std::uint8_t, N>& bytes) const {
        if (sqlite3_column_bytes(statement, column) != static_cast<int>(N)) return false;
        std::memcpy(bytes.data(), sqlite3_column_blob(statement, column), N);
        return true;
    }

private:
    Statement& Check(int code) {
        if (code != SQLITE_OK) owner.Fail("binding a value");
        return *this;
    }

    const BoardDatabase& owner;
    sqlite3_stmt* statement;
};

// Where a held score stands: lower keys first, equal keys in the order they were reached.
struct BoardDatabase::Held {
    std::int64_t value;
    std::int64_t sortKey;
    std::int64_t reached;
};

namespace {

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

constexpr const char* kPlayerColumns = "SELECT id, name, token_salt, token_hash FROM board_players ";
constexpr const char* kRecordColumns =
    "SELECT board_players.name, board_scores.value FROM board_scores "
    "JOIN board_players ON board_players.id = board_scores.player ";

}  // namespace

BoardDatabase::BoardDatabase(const std::string& file) {
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw DatabaseError("cannot open the database: " + why);
    }
    try {
        sqlite3_busy_timeout(db, 5000);
        Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;");
        Execute(kSchema);
        Statement last = Prepare("SELECT COALESCE(MAX(reached), 0) FROM board_scores");
        if (last.Step()) lastReached = last.Integer(0);
    } catch (...) {
        for (const auto& [sql, statement] : prepared) sqlite3_finalize(statement);
        sqlite3_close(db);
        throw;
    }
}

BoardDatabase::~BoardDatabase() {
    for (const auto& [sql, statement] : prepared) sqlite3_finalize(statement);
    sqlite3_close(db);
}

void BoardDatabase::Fail(const std::string& doing) const {
    throw DatabaseError("database error " + doing + ": " + sqlite3_errmsg(db));
}

void BoardDatabase::Execute(const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail("setting up");
}

BoardDatabase::Statement BoardDatabase::Prepare(const std::string& sql) {
    sqlite3_stmt*& statement = prepared[sql];
    if (!statement && sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        prepared.erase(sql);
        Fail("preparing a statement");
    }
    return Statement(*this, statement);
}

void BoardDatabase::InOneTransaction(const std::function<void()>& work) {
    Execute("BEGIN");
    try {
        work();
    } catch (...) {
        Execute("ROLLBACK");
        throw;
    }
    Execute("COMMIT");
}

std::optional<RegisteredPlayer> BoardDatabase::Register(std::string_view name, std::string_view nameKey,
                                                        const StoredToken& token) {
    Statement insert = Prepare(
        "INSERT INTO board_players (name, name_key, token_salt, token_hash) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT (name_key) DO NOTHING");
    insert.Bind(1, name).Bind(2, nameKey).Bind(3, token.salt).Bind(4, token.hash).Step();
    if (sqlite3_changes(db) == 0) return std::nullopt;
    return RegisteredPlayer{sqlite3_last_insert_rowid(db), std::string(name), token};
}

std::optional<RegisteredPlayer> BoardDatabase::PlayerWithId(std::int64_t id) {
    Statement query = Prepare(std::string(kPlayerColumns) + "WHERE id = ?1");
    query.Bind(1, id);
    RegisteredPlayer player;
    if (!query.Step() || !query.Blob(2, player.token.salt) || !query.Blob(3, player.token.hash)) return std::nullopt;
    player.id = query.Integer(0);
    player.name = query.Text(1);
    return player;
}

std::optional<RegisteredPlayer> BoardDatabase::PlayerWithNameKey(std::string_view nameKey) {
    Statement query = Prepare("SELECT id FROM board_players WHERE name_key = ?1");
    query.Bind(1, nameKey);
    if (!query.Step()) return std::nullopt;
    return PlayerWithId(query.Integer(0));
}

std::optional<BoardDatabase::Held> BoardDatabase::HeldScore(std::string_view board, std::int64_t player) {
    Statement query = Prepare("SELECT value, sort_key, reached FROM board_scores WHERE board = ?1 AND player = ?2");
    query.Bind(1, board).Bind(2, player);
    if (!query.Step()) return std::nullopt;
    return Held{query.Integer(0), query.Integer(1), query.Integer(2)};
}

bool BoardDatabase::Submit(std::string_view board, std::int64_t player, std::int64_t value, bool higherIsBetter) {
    const std::int64_t sortKey = higherIsBetter ? -value : value;
    const std::optional<Held> held = HeldScore(board, player);
    if (held && held->sortKey <= sortKey) return false;
    Statement upsert = Prepare(
        "INSERT INTO board_scores (board, player, value, sort_key, reached) VALUES (?1, ?2, ?3, ?4, ?5) "
        "ON CONFLICT (board, player) DO UPDATE SET value = ?3, sort_key = ?4, reached = ?5");
    upsert.Bind(1, board).Bind(2, player).Bind(3, value).Bind(4, sortKey).Bind(5, ++lastReached).Step();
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
    Statement query =
        Prepare("SELECT sort_key, reached FROM board_scores WHERE board = ?1 ORDER BY sort_key, reached");
    query.Bind(1, board);
    std::vector<RankIndex::Place> places;
    while (query.Step()) places.push_back({query.Integer(0), query.Integer(1)});
    return orders.emplace(std::string(board), RankIndex(std::move(places))).first->second;
}

std::int64_t BoardDatabase::RankOf(std::string_view board, const Held& held) {
    return OrderOf(board).RankOf({held.sortKey, held.reached});
}

std::optional<BoardRecord> BoardDatabase::RecordOf(std::string_view board, std::int64_t player) {
    const std::optional<Held> held = HeldScore(board, player);
    const std::optional<RegisteredPlayer> holder = held ? PlayerWithId(player) : std::nullopt;
    if (!holder) return std::nullopt;
    return BoardRecord{RankOf(board, *held), holder->name, held->value};
}

std::vector<BoardRecord> BoardDatabase::Records(Statement& query) {
    std::vector<BoardRecord> records;
    while (query.Step()) records.push_back({0, query.Text(0), query.Integer(1)});
    return records;
}

std::vector<BoardRecord> BoardDatabase::Top(std::string_view board, int count) {
    Statement query = Prepare(std::string(kRecordColumns) +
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
    Statement before = Prepare(std::string(kRecordColumns) +
                               "WHERE board_scores.board = ?1 AND (board_scores.sort_key, board_scores.reached) < "
                               "(?2, ?3) ORDER BY board_scores.sort_key DESC, board_scores.reached DESC LIMIT ?4");
    before.Bind(1, board).Bind(2, held->sortKey).Bind(3, held->reached).Bind(4, std::int64_t{count});
    std::vector<BoardRecord> records = Records(before);
    std::reverse(records.begin(), records.end());
    const std::int64_t playerAt = static_cast<std::int64_t>(records.size());
    Statement after = Prepare(std::string(kRecordColumns) +
                              "WHERE board_scores.board = ?1 AND (board_scores.sort_key, board_scores.reached) >= "
                              "(?2, ?3) ORDER BY board_scores.sort_key, board_scores.reached LIMIT ?4");
    after.Bind(1, board).Bind(2, held->sortKey).Bind(3, held->reached).Bind(4, std::int64_t{count});
    const std::vector<BoardRecord> rest = Records(after);
    records.insert(records.end(), rest.begin(), rest.end());
    // As many above as below, moved in from either end of the board.
    const std::int64_t size = static_cast<std::int64_t>(records.size());
    const std::int64_t first = std::clamp<std::int64_t>(playerAt - count / 2, 0, std::max<std::int64_t>(0, size - count));
    const std::int64_t last = std::min<std::int64_t>(size, first + count);
    std::vector<BoardRecord> page(records.begin() + first, records.begin() + last);
    const std::int64_t playerRank = RankOf(board, *held);
    for (std::int64_t i = 0; i < last - first; ++i) page[i].rank = playerRank - playerAt + first + i;
    return page;
}

std::int64_t BoardDatabase::RecordCount(std::string_view board) { return OrderOf(board).Size(); }

}  // namespace board
