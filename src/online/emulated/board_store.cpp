/*
 * Keeps players, friendships, boards, scores, achievements and stats in one SQLite database,
 * through statements prepared once and reused. A submitted score is stored with a sort key and a
 * running number, and that pair orders a board. Ranks come from an index in memory for each board,
 * read from the table when first needed, moved along with each submission and dropped when another
 * connection commits. Page reads first let an optional source refresh the board, then use the
 * index to find positions and SQL to fetch the rows. SetUpBoards has to come before scores, since
 * it sets which way each board counts.
 */
#include "online/emulated/board_store.h"

#include <algorithm>
#include <cstdio>
#include <system_error>


namespace {

namespace fs = std::filesystem;

// Every individual Steam account id is this base plus the account number.
constexpr uint64_t kSteamIndividualBase = 76561197960265728ull;

// A bijection of 64-bit numbers (the SplitMix64 finaliser): distinct players get distinct ids
// that do not look like counters.
uint64_t Mix(uint64_t x) {
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Sixteen digits and the terminator fill the buffer exactly; the zero padding gives every id the
// same length.
std::string Hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The largest 64-bit number has 20 decimal digits, so the padded text always fits with its
// terminator.
std::string GooglePlayIdFor(int64_t player) {
    char text[21];
    std::snprintf(text, sizeof text, "%020llu", static_cast<unsigned long long>(Mix(static_cast<uint64_t>(player))));
    return text;
}

// The number is changed differently before each mix, so the two halves of the 32 digits differ
// from each other and from those of the product user id.
std::string EpicAccountFor(int64_t player) {
    const auto id = static_cast<uint64_t>(player);
    return Hex(Mix(id ^ 0x4570696341636374ull)) + Hex(Mix(id + 1));
}

std::string ProductUserFor(int64_t player) {
    const auto id = static_cast<uint64_t>(player);
    return Hex(Mix(id ^ 0x50726f6455736572ull)) + Hex(Mix(~id));
}

// ReadPlayer reads these by position, so a change of order or number here has to be made there
// too. The prefix p is the alias that every query built with Sql gives the players table.
constexpr const char* kPlayerColumns = "p.id, p.name, p.google_id, p.steam_id, p.epic_account_id, p.product_user_id";

// `first` is the column where the player begins: 0 in plain player queries, 1 in score queries,
// which put the score's value in front.
StoredPlayer ReadPlayer(const SqliteStatement& row, int first) {
    StoredPlayer player;
    player.id = row.Integer(first);
    player.name = row.Text(first + 1);
    player.googlePlayId = row.Text(first + 2);
    // SQLite integers are signed, so the id is stored through a cast to int64_t and cast back here
    // without losing bits.
    player.steamId = static_cast<uint64_t>(row.Integer(first + 3));
    player.epicAccountId = row.Text(first + 4);
    player.productUserId = row.Text(first + 5);
    return player;
}

std::string Sql(const char* before, const char* after) { return std::string(before) + kPlayerColumns + after; }

// Where a corrupt store goes: beside it, under a name no earlier one took.
fs::path AsideName(const fs::path& file) {
    fs::path aside = file.string() + ".corrupt";
    std::error_code error;
    // The names tried are ".corrupt", ".corrupt-2", ".corrupt-3" and so on. If the lookup itself
    // fails, exists() gives false and the loop ends with the current name.
    for (int n = 2; fs::exists(aside, error); ++n) aside = file.string() + ".corrupt-" + std::to_string(n);
    return aside;
}

// The file and the journal that belongs to it go aside together.
bool MoveAside(const fs::path& file, std::string& where) {
    const fs::path aside = AsideName(file);
    std::error_code error;
    fs::rename(file, aside, error);
    if (error) return false;
    const fs::path journal = file.string() + "-journal";
    // SQLite finds a journal by its file's name. Left behind, it could be taken for the fresh
    // store's own and rolled back into it; renamed to match, it still belongs to the file set
    // aside. A failure here does not undo the first move.
    if (fs::exists(journal, error)) fs::rename(journal, aside.string() + "-journal", error);
    where = aside.string();
    return true;
}

}  // namespace

// Preparing needs the tables to exist, so this is built after CreateSchema. Each use begins with
// Reset and binds its parameters by number; queries read for a single row copy it out before
// calling Release.
struct BoardStore::Statements {
    explicit Statements(SqliteDatabase& db)
        : insertPlayer(db.Prepare("INSERT INTO players(name, is_local) VALUES(?1, ?2)")),
          setServiceIds(db.Prepare("UPDATE players SET google_id = ?2, steam_id = ?3, epic_account_id = ?4 "
                                   "WHERE id = ?1")),
          setProductUser(db.Prepare("UPDATE players SET product_user_id = ?2 WHERE id = ?1")),
          setGooglePlayId(db.Prepare("UPDATE players SET google_id = ?2 WHERE id = ?1")),
          setSteamId(db.Prepare("UPDATE players SET steam_id = ?2 WHERE id = ?1")),
          rename(db.Prepare("UPDATE players SET name = ?2 WHERE id = ?1")),
          localPlayer(db.Prepare(Sql("SELECT ", " FROM players p WHERE p.is_local = 1"))),
          playerWithId(db.Prepare(Sql("SELECT ", " FROM players p WHERE p.id = ?1"))),
          playerWithGoogle(db.Prepare(Sql("SELECT ", " FROM players p WHERE p.google_id = ?1"))),
          playerWithSteam(db.Prepare(Sql("SELECT ", " FROM players p WHERE p.steam_id = ?1"))),
          playerWithEpic(db.Prepare(Sql("SELECT ", " FROM players p WHERE p.epic_account_id = ?1"))),
          playerWithProduct(db.Prepare(Sql("SELECT ", " FROM players p WHERE p.product_user_id = ?1"))),
          addFriend(db.Prepare("INSERT OR IGNORE INTO friendships(player, friend) VALUES(?1, ?2)")),
          friendsOf(db.Prepare(Sql("SELECT ", " FROM friendships f JOIN players p ON p.id = f.friend "
                                              "WHERE f.player = ?1 ORDER BY p.id"))),
          upsertBoard(db.Prepare("INSERT INTO boards(board, name, google_id, higher_is_better) VALUES(?1, ?2, ?3, ?4) "
                                 "ON CONFLICT(board) DO UPDATE SET name = excluded.name, "
                                 "google_id = excluded.google_id, higher_is_better = excluded.higher_is_better")),
          boardWithGoogle(db.Prepare("SELECT board FROM boards WHERE google_id = ?1")),
          boardNamed(db.Prepare("SELECT board FROM boards WHERE name = ?1")),
          scoreOf(db.Prepare("SELECT value, sort_key, reached FROM scores WHERE board = ?1 AND player = ?2")),
          upsertScore(db.Prepare("INSERT INTO scores(board, player, value, sort_key, reached) "
                                 "VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(board, player) DO UPDATE SET "
                                 "value = excluded.value, sort_key = excluded.sort_key, reached = excluded.reached")),
          placesOf(db.Prepare("SELECT sort_key, reached FROM scores WHERE board = ?1 ORDER BY sort_key, reached")),
          dataVersion(db.Prepare("PRAGMA data_version")),
          // The first record of the page is found in the index alone, so the records skipped
          // to reach it cost no table reads.
          page(db.Prepare(Sql("SELECT s.value, ", " FROM scores s JOIN players p ON p.id = s.player "
                                                 "WHERE s.board = ?1 AND (s.sort_key, s.reached) >= "
                                                 "(SELECT sort_key, reached FROM scores WHERE board = ?1 "
                                                 "ORDER BY sort_key, reached LIMIT 1 OFFSET ?3) "
                                                 "ORDER BY s.sort_key, s.reached LIMIT ?2"))),
          before(db.Prepare(Sql("SELECT s.value, ", " FROM scores s JOIN players p ON p.id = s.player "
                                                   "WHERE s.board = ?1 AND (s.sort_key, s.reached) < (?2, ?3) "
                                                   "ORDER BY s.sort_key DESC, s.reached DESC LIMIT ?4"))),
          from(db.Prepare(Sql("SELECT s.value, ", " FROM scores s JOIN players p ON p.id = s.player "
                                                 "WHERE s.board = ?1 AND (s.sort_key, s.reached) >= (?2, ?3) "
                                                 "ORDER BY s.sort_key, s.reached LIMIT ?4"))),
          lastReached(db.Prepare("SELECT IFNULL(MAX(reached), 0) FROM scores")),
          unlock(db.Prepare("INSERT OR IGNORE INTO achievements(player, achievement) VALUES(?1, ?2)")),
          isUnlocked(db.Prepare("SELECT 1 FROM achievements WHERE player = ?1 AND achievement = ?2")),
          setStat(db.Prepare("INSERT INTO stats(player, name, value) VALUES(?1, ?2, ?3) "
                             "ON CONFLICT(player, name) DO UPDATE SET value = excluded.value")),
          stat(db.Prepare("SELECT value FROM stats WHERE player = ?1 AND name = ?2")),
          clearStats(db.Prepare("DELETE FROM stats WHERE player = ?1")),
          clearAchievements(db.Prepare("DELETE FROM achievements WHERE player = ?1")),
          otherPlayerNamed(db.Prepare(Sql("SELECT ", " FROM players p WHERE p.name = ?1 AND p.is_local = 0"))),
          clearBoard(db.Prepare("DELETE FROM scores WHERE board = ?1")) {}

    SqliteStatement insertPlayer, setServiceIds, setProductUser, setGooglePlayId, setSteamId, rename;
    SqliteStatement localPlayer, playerWithId, playerWithGoogle, playerWithSteam, playerWithEpic, playerWithProduct;
    SqliteStatement addFriend, friendsOf;
    SqliteStatement upsertBoard, boardWithGoogle, boardNamed;
    // `page` takes a board, a row count and a zero-based offset, while `before` and `from` take a
    // board, a sort key, a reached number and a row count. `before` runs backwards and leaves out
    // the given place; `from` runs forwards and includes it. Their comparisons use the column
    // order of the scores_by_rank index.
    SqliteStatement scoreOf, upsertScore, placesOf, dataVersion, page, before, from, lastReached;
    SqliteStatement unlock, isUnlocked, setStat, stat, clearStats, clearAchievements;
    SqliteStatement otherPlayerNamed, clearBoard;
};

BoardStore::BoardStore(const std::string& file) : database(file) {
    CreateSchema();
    statements = std::make_unique<Statements>(database);
    // The running number goes on from the highest one stored, so a score sent in this run ranks
    // behind an equal one from an earlier run. An empty table gives 0, and the first score then
    // gets 1.
    SqliteStatement& last = statements->lastReached.Reset();
    if (last.Step()) lastReached = last.Integer(0);
    last.Release();
}

BoardStore::~BoardStore() = default;

// Tries the file, then a fresh file in its place once the unreadable one is moved aside, and last
// a store in memory, so a StoreError from the file never reaches the caller. What happened is
// added to `notes`.
std::unique_ptr<BoardStore> BoardStore::Open(const fs::path& file, std::vector<std::string>& notes) {
    try {
        return std::unique_ptr<BoardStore>(new BoardStore(file.string()));
    } catch (const StoreError& error) {
        std::string aside;
        std::error_code ignored;
        // A file there that SQLite cannot use is someone's data: it goes aside, never away.
        if (fs::is_regular_file(file, ignored) && MoveAside(file, aside)) {
            notes.push_back("UL: the board store " + file.string() + " could not be read (" + error.what() +
                            "); it was moved to " + aside + " and a fresh one made");
            try {
                return std::unique_ptr<BoardStore>(new BoardStore(file.string()));
            } catch (const StoreError&) {
            }
        }
        // Reached when there was no regular file to move, the move failed, or the fresh store
        // failed as well. In the last case both notes are given, and this one still quotes the
        // first error.
        notes.push_back("UL: the board store " + file.string() + " cannot be used (" + error.what() +
                        "); this run keeps its scores in memory");
    }
    return InMemory();
}

// SQLite gives each ":memory:" connection a database of its own, which is gone when the store is
// destroyed.
std::unique_ptr<BoardStore> BoardStore::InMemory() { return std::unique_ptr<BoardStore>(new BoardStore(":memory:")); }

// The integrity check makes a damaged file fail here, at opening, rather than in a later query.
void BoardStore::CreateSchema() {
    SqliteStatement check = database.Prepare("PRAGMA quick_check");
    // A sound database answers with the single row "ok"; otherwise the first row describes a
    // problem and becomes the error text.
    if (check.Step() && check.Text(0) != "ok") throw StoreError("integrity check: " + check.Text(0), true);
    database.Execute(
        "PRAGMA foreign_keys = ON;"
        "PRAGMA synchronous = NORMAL;"
        // Room for the whole rank index of a large board, so counting ranks reads no disk.
        "PRAGMA cache_size = -32768;"
        "CREATE TABLE IF NOT EXISTS players(id INTEGER PRIMARY KEY, name TEXT NOT NULL, "
        "  is_local INTEGER NOT NULL DEFAULT 0, google_id TEXT UNIQUE, steam_id INTEGER UNIQUE, "
        "  epic_account_id TEXT UNIQUE, product_user_id TEXT UNIQUE);"
        "CREATE TABLE IF NOT EXISTS friendships(player INTEGER NOT NULL REFERENCES players(id), "
        "  friend INTEGER NOT NULL REFERENCES players(id), PRIMARY KEY(player, friend)) WITHOUT ROWID;"
        "CREATE TABLE IF NOT EXISTS boards(board INTEGER PRIMARY KEY, name TEXT NOT NULL, "
        "  google_id TEXT NOT NULL, higher_is_better INTEGER NOT NULL);"
        "CREATE INDEX IF NOT EXISTS boards_by_google_id ON boards(google_id);"
        "CREATE TABLE IF NOT EXISTS scores(board INTEGER NOT NULL, player INTEGER NOT NULL REFERENCES players(id), "
        "  value INTEGER NOT NULL, sort_key INTEGER NOT NULL, reached INTEGER NOT NULL, "
        "  PRIMARY KEY(board, player)) WITHOUT ROWID;"
        "CREATE INDEX IF NOT EXISTS scores_by_rank ON scores(board, sort_key, reached);"
        "CREATE TABLE IF NOT EXISTS achievements(player INTEGER NOT NULL REFERENCES players(id), "
        "  achievement TEXT NOT NULL, PRIMARY KEY(player, achievement)) WITHOUT ROWID;"
        "CREATE TABLE IF NOT EXISTS stats(player INTEGER NOT NULL REFERENCES players(id), name TEXT NOT NULL, "
        "  value REAL NOT NULL, PRIMARY KEY(player, name)) WITHOUT ROWID;");
}

void BoardStore::InOneTransaction(const std::function<void()>& work) { database.InOneTransaction(work); }

// Can be repeated: a board already there gets its new name, id and direction. The direction is
// also kept in memory for SortKey. Sort keys already stored are not rewritten, so a board's
// direction has to stay the same once it holds scores.
void BoardStore::SetUpBoards(std::span<const BoardDescription> boards) {
    for (const BoardDescription& board : boards) {
        if (!IsBoard(board.board)) continue;
        statements->upsertBoard.Reset()
            .Bind(1, static_cast<int64_t>(board.board))
            .Bind(2, board.name)
            .Bind(3, board.googlePlayId)
            .Bind(4, static_cast<int64_t>(board.higherIsBetter))
            .Run();
        higherIsBetter[static_cast<std::size_t>(board.board)] = board.higherIsBetter;
    }
}

namespace {

// The stored number is checked before it is used as a board, because boards index fixed arrays
// here. Neither names nor Google ids are unique in the table, so the first row found decides.
std::optional<LeaderboardType> OneBoard(SqliteStatement& query) {
    if (!query.Step()) return std::nullopt;
    const auto board = static_cast<LeaderboardType>(query.Integer(0));
    query.Release();
    return IsBoard(board) ? std::optional(board) : std::nullopt;
}

}  // namespace

std::optional<LeaderboardType> BoardStore::BoardWithGooglePlayId(const std::string& id) {
    return OneBoard(statements->boardWithGoogle.Reset().Bind(1, id));
}

std::optional<LeaderboardType> BoardStore::BoardNamed(const std::string& name) {
    return OneBoard(statements->boardNamed.Reset().Bind(1, name));
}

// The row is copied into the player before Release lets the statement go. An empty result means
// that no row matched.
std::optional<StoredPlayer> BoardStore::OnePlayer(SqliteStatement& query) {
    if (!query.Step()) return std::nullopt;
    StoredPlayer player = ReadPlayer(query, 0);
    query.Release();
    return player;
}

// For numbers that must exist, such as one just inserted or one taken from a score row; a missing
// player is an error here, not an empty result.
StoredPlayer BoardStore::PlayerWithId(int64_t id) {
    if (auto player = OnePlayer(statements->playerWithId.Reset().Bind(1, id))) return *player;
    throw StoreError("no player numbered " + std::to_string(id), false);
}

StoredPlayer BoardStore::LocalPlayer(const std::string& name) {
    if (std::optional<StoredPlayer> local = OnePlayer(statements->localPlayer.Reset())) {
        // A changed name updates the same row, so the local player keeps its number, and with it
        // its ids, scores and achievements.
        if (local->name != name) {
            Rename(local->id, name);
            local->name = name;
        }
        return *local;
    }
    // The connect service makes its product user at the first sign-in, as the real one does.
    return InsertPlayer(name, true, false);
}

StoredPlayer BoardStore::AddPlayer(const std::string& name, bool withProductUser) {
    return InsertPlayer(name, false, withProductUser);
}

// Ids are made from the row's number, so every player has its own on every service.
StoredPlayer BoardStore::InsertPlayer(const std::string& name, bool local, bool withProductUser) {
    statements->insertPlayer.Reset().Bind(1, name).Bind(2, static_cast<int64_t>(local)).Run();
    const int64_t id = database.LastInsertedRow();
    // The ids need the row number, which exists only after the insert, so the row first stands
    // with NULL ids and is completed here. Player 7, for example, gets the Steam id
    // 76561197960265728 + 7 = 76561197960265735.
    statements->setServiceIds.Reset()
        .Bind(1, id)
        .Bind(2, GooglePlayIdFor(id))
        .Bind(3, static_cast<int64_t>(kSteamIndividualBase + static_cast<uint64_t>(id)))
        .Bind(4, EpicAccountFor(id))
        .Run();
    return withProductUser ? CreateProductUser(id) : PlayerWithId(id);
}

// The id depends on the player's number alone, so calling this again writes the same id. The
// player is read back so that the caller gets the row as stored.
StoredPlayer BoardStore::CreateProductUser(int64_t player) {
    statements->setProductUser.Reset().Bind(1, player).Bind(2, ProductUserFor(player)).Run();
    return PlayerWithId(player);
}

void BoardStore::Rename(int64_t player, const std::string& name) {
    statements->rename.Reset().Bind(1, player).Bind(2, name).Run();
}

// The column is UNIQUE, so SQLite refuses an id that another player already holds; SetSteamId is
// bound by the same rule.
void BoardStore::SetGooglePlayId(int64_t player, const std::string& id) {
    statements->setGooglePlayId.Reset().Bind(1, player).Bind(2, id).Run();
}

void BoardStore::SetSteamId(int64_t player, uint64_t id) {
    statements->setSteamId.Reset().Bind(1, player).Bind(2, static_cast<int64_t>(id)).Run();
}

std::optional<StoredPlayer> BoardStore::PlayerWithGooglePlayId(const std::string& id) {
    return OnePlayer(statements->playerWithGoogle.Reset().Bind(1, id));
}

std::optional<StoredPlayer> BoardStore::PlayerWithSteamId(uint64_t id) {
    return OnePlayer(statements->playerWithSteam.Reset().Bind(1, static_cast<int64_t>(id)));
}

std::optional<StoredPlayer> BoardStore::PlayerWithEpicAccount(const std::string& id) {
    return OnePlayer(statements->playerWithEpic.Reset().Bind(1, id));
}

std::optional<StoredPlayer> BoardStore::PlayerWithProductUser(const std::string& id) {
    return OnePlayer(statements->playerWithProduct.Reset().Bind(1, id));
}

// A friendship is two rows, one for each direction, because FriendsOf looks only at the first
// column. Adding it again changes nothing, as existing rows are ignored.
void BoardStore::AddFriends(int64_t player, int64_t other) {
    statements->addFriend.Reset().Bind(1, player).Bind(2, other).Run();
    statements->addFriend.Reset().Bind(1, other).Bind(2, player).Run();
}

std::vector<StoredPlayer> BoardStore::FriendsOf(int64_t player) {
    std::vector<StoredPlayer> friends;
    SqliteStatement& query = statements->friendsOf.Reset().Bind(1, player);
    while (query.Step()) friends.push_back(ReadPlayer(query, 0));
    return friends;
}

// Lower keys rank first, whichever way the board counts.
int64_t BoardStore::SortKey(LeaderboardType board, int64_t value) const {
    return higherIsBetter[static_cast<std::size_t>(board)] ? -value : value;
}

std::optional<BoardStore::HeldScore> BoardStore::HeldScoreOf(LeaderboardType board, int64_t player) {
    SqliteStatement& held = statements->scoreOf.Reset().Bind(1, static_cast<int64_t>(board)).Bind(2, player);
    if (!held.Step()) return std::nullopt;
    const HeldScore score{held.Integer(0), held.Integer(1), held.Integer(2)};
    held.Release();
    return score;
}

// Another connection's commit changes the data version: what was read before may be stale.
RankIndex* BoardStore::LoadedIndexOf(LeaderboardType board) {
    SqliteStatement& version = statements->dataVersion.Reset();
    version.Step();
    const int64_t now = version.Integer(0);
    version.Release();
    if (now != indexedVersion) {
        // The version does not tell which board changed, so the indexes of all boards go.
        for (std::optional<RankIndex>& index : rankIndexes) index.reset();
        indexedVersion = now;
    }
    std::optional<RankIndex>& index = rankIndexes[static_cast<std::size_t>(board)];
    return index ? &*index : nullptr;
}

// Reads the whole board once, in rank order, and keeps the result for later calls. The reference
// lasts only until the index is dropped or rebuilt, so it should not be held across a refresh.
RankIndex& BoardStore::IndexOf(LeaderboardType board) {
    if (RankIndex* loaded = LoadedIndexOf(board)) return *loaded;
    std::vector<RankIndex::Place> places;
    SqliteStatement& query = statements->placesOf.Reset().Bind(1, static_cast<int64_t>(board));
    while (query.Step()) places.push_back({query.Integer(0), query.Integer(1)});
    return rankIndexes[static_cast<std::size_t>(board)].emplace(std::move(places));
}

// The pair is looked up, not the key alone: equal scores share a sort key, and the reached number
// tells them apart.
int64_t BoardStore::PositionOf(LeaderboardType board, const HeldScore& score) {
    return IndexOf(board).PositionOf({score.sortKey, score.reached});
}

// Returns true only when the stored score changed. Best keeps the better score and Latest takes
// the new one even if it is worse.
bool BoardStore::Submit(LeaderboardType board, int64_t player, int64_t value, KeepScore keep) {
    if (!IsBoard(board)) return false;
    const int64_t key = SortKey(board, value);
    const std::optional<HeldScore> held = HeldScoreOf(board, player);
    if (held) {
        // An equal value is refused in both modes, so sending it again does not cost the player
        // the earlier place among ties.
        if (held->value == value) return false;
        // With higher better, a held 500 against a new 400 compares -500 <= -400, and the new
        // score is refused.
        if (keep == KeepScore::Best && held->sortKey <= key) return false;
    }
    const int64_t reached = lastReached + 1;
    statements->upsertScore.Reset()
        .Bind(1, static_cast<int64_t>(board))
        .Bind(2, player)
        .Bind(3, value)
        .Bind(4, key)
        .Bind(5, reached)
        .Run();
    // Raised only after the write, so a number is not used up by a write that throws.
    lastReached = reached;
    // An index not read yet is read whole when first needed; a bulk load never pays for one.
    if (RankIndex* index = LoadedIndexOf(board)) {
        // The index knows a record by its place, so the old place goes along with the new one; it
        // stays empty for a player new to the board.
        std::optional<RankIndex::Place> before;
        if (held) before = RankIndex::Place{held->sortKey, held->reached};
        index->Move(before, {key, reached});
    }
    return true;
}

// Does not refresh from the source; a caller that wants fresh records does that first, as
// RecordsOf does.
std::optional<StoredRecord> BoardStore::RecordOf(LeaderboardType board, int64_t player) {
    if (!IsBoard(board)) return std::nullopt;
    const std::optional<HeldScore> held = HeldScoreOf(board, player);
    if (!held) return std::nullopt;
    // A position is the record's own place in the order, while the rank is what the index assigns
    // to that place, and ReplaceRecords may have given it from outside.
    const auto rank = static_cast<int32_t>(IndexOf(board).RankAt(PositionOf(board, *held)));
    return StoredRecord{rank, held->value, PlayerWithId(player)};
}

int64_t BoardStore::RecordCount(LeaderboardType board) { return IsBoard(board) ? IndexOf(board).Size() : 0; }

// The query comes bound but not yet stepped, with the value in column 0 and the player from column
// 1. Positions are counted alongside the rows, so `firstPosition` and `step` must match the
// query's start and direction.
std::vector<StoredRecord> BoardStore::ReadRecords(SqliteStatement& query, LeaderboardType board,
                                                  int64_t firstPosition, int64_t step) {
    const RankIndex& index = IndexOf(board);
    std::vector<StoredRecord> records;
    for (int64_t position = firstPosition; query.Step(); position += step) {
        records.push_back({static_cast<int32_t>(index.RankAt(position)), query.Integer(0), ReadPlayer(query, 1)});
    }
    return records;
}

std::vector<StoredRecord> BoardStore::Ranks(LeaderboardType board, int64_t firstRank, int64_t lastRank) {
    // The refresh comes before any index is used, because the source is handed this store and may
    // replace the board's records.
    RefreshFromSource(board);
    firstRank = std::max<int64_t>(firstRank, 1);
    if (!IsBoard(board) || lastRank < firstRank) return {};
    const auto [firstPosition, count] = IndexOf(board).PositionsOfRanks(firstRank, lastRank);
    if (count == 0) return {};
    SqliteStatement& query =
        statements->page.Reset().Bind(1, static_cast<int64_t>(board)).Bind(2, count).Bind(3, firstPosition - 1);
    return ReadRecords(query, board, firstPosition);
}

// The records next to the player's are read by their place in the index, never counted.
std::vector<StoredRecord> BoardStore::Around(LeaderboardType board, int64_t player, int above, int below) {
    RefreshFromSource(board);
    if (!IsBoard(board)) return {};
    const std::optional<HeldScore> held = HeldScoreOf(board, player);
    if (!held) return {};
    const int64_t position = PositionOf(board, *held);
    // Both neighbour queries take the same four parameters, so one helper binds either of them to
    // the player's own place.
    const auto near = [&](SqliteStatement& query, int count) -> SqliteStatement& {
        return query.Reset()
            .Bind(1, static_cast<int64_t>(board))
            .Bind(2, held->sortKey)
            .Bind(3, held->reached)
            .Bind(4, int64_t{count});
    };
    // The records before it are read nearest first.
    std::vector<StoredRecord> records =
        ReadRecords(near(statements->before, std::max(above, 0)), board, position - 1, -1);
    // For a player at position 10 with `above` 2, the rows arrive as 9, 8 and are turned into 8, 9
    // to match the rest.
    std::ranges::reverse(records);
    // The extra one is the player's own record: `below` 3 reads positions 10 to 13. Negative
    // counts are raised to 0 because SQLite takes a negative LIMIT as no limit at all.
    const std::vector<StoredRecord> rest = ReadRecords(near(statements->from, std::max(below, 0) + 1), board, position);
    records.insert(records.end(), rest.begin(), rest.end());
    return records;
}

// Players without a record on the board are left out, so the result may be shorter than the list.
// The board is refreshed once, before the first lookup, and the order among equal ranks is not
// fixed.
std::vector<StoredRecord> BoardStore::RecordsOf(LeaderboardType board, std::span<const int64_t> players) {
    RefreshFromSource(board);
    std::vector<StoredRecord> records;
    for (const int64_t player : players) {
        if (std::optional<StoredRecord> record = RecordOf(board, player)) records.push_back(std::move(*record));
    }
    std::ranges::sort(records, {}, &StoredRecord::rank);
    return records;
}

// The insert is ignored when the achievement is already there and then changes no row, so true
// means it was unlocked by this call.
bool BoardStore::Unlock(int64_t player, const std::string& achievement) {
    statements->unlock.Reset().Bind(1, player).Bind(2, achievement).Run();
    return database.Changes() > 0;
}

bool BoardStore::IsUnlocked(int64_t player, const std::string& achievement) {
    SqliteStatement& query = statements->isUnlocked.Reset().Bind(1, player).Bind(2, achievement);
    const bool unlocked = query.Step();
    query.Release();
    return unlocked;
}

void BoardStore::SetStat(int64_t player, const std::string& name, double value) {
    statements->setStat.Reset().Bind(1, player).Bind(2, name).Bind(3, value).Run();
}

// An empty result means the stat was never set or was reset, which differs from a stored 0.
std::optional<double> BoardStore::Stat(int64_t player, const std::string& name) {
    SqliteStatement& query = statements->stat.Reset().Bind(1, player).Bind(2, name);
    if (!query.Step()) return std::nullopt;
    const double value = query.Real(0);
    query.Release();
    return value;
}

// Board scores are not touched. Once achievements are cleared too, Unlock can report them as new
// again.
void BoardStore::ResetStats(int64_t player, bool achievementsToo) {
    statements->clearStats.Reset().Bind(1, player).Run();
    if (achievementsToo) statements->clearAchievements.Reset().Bind(1, player).Run();
}

// Does nothing without a source or for an invalid board, so the page reads can call it before
// their own check.
void BoardStore::RefreshFromSource(LeaderboardType board) {
    if (source && IsBoard(board)) source->Refresh(*this, board);
}

// Leaves out the local player even when the name matches. Names are not unique, so this gives one
// of the players who bear it.
std::optional<StoredPlayer> BoardStore::OtherPlayerNamed(const std::string& name) {
    return OnePlayer(statements->otherPlayerNamed.Reset().Bind(1, name));
}

// Swaps a board's whole content in one transaction, so another connection sees either the old
// records or the new ones. The players named must already be stored, as scores refer to them.
void BoardStore::ReplaceRecords(LeaderboardType board, std::span<const HeldRecord> records) {
    if (!IsBoard(board)) return;
    InOneTransaction([&] {
        statements->clearBoard.Reset().Bind(1, static_cast<int64_t>(board)).Run();
        // The old index no longer matches the emptied table. With it gone, each Submit below only
        // writes its row, and the index is read once at the end.
        rankIndexes[static_cast<std::size_t>(board)].reset();
        std::vector<int64_t> ranks;
        for (const HeldRecord& record : records) {
            // Each record gets the next reached number, so equal scores keep the order in which
            // they were given.
            Submit(board, record.player, record.value, KeepScore::Latest);
            ranks.push_back(record.rank);
        }
        // Ranks are handed over in the order of the records, while the index is in sort order, so
        // the records must come best first. With higher better, scores 900, 900, 800 take
        // positions 1, 2, 3 and can carry the ranks 5, 5, 7.
        IndexOf(board).GiveRanks(std::move(ranks));
    });
}
