#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "online/emulated/rank_index.h"
#include "online/emulated/sqlite_database.h"
#include "online/leaderboard_type.h"

// A player of the emulated services, with the identity each service knows them by.
struct StoredPlayer {
    int64_t id = 0;
    std::string name;
    // Decimal digits.
    std::string googlePlayId;
    uint64_t steamId = 0;
    // 32 hexadecimal digits each; the product user is empty until the connect service made one.
    std::string epicAccountId;
    std::string productUserId;

    bool operator==(const StoredPlayer&) const = default;
};

// One record of a board: its holder, value and place (1 is the best).
struct StoredRecord {
    int32_t rank = 0;
    int64_t value = 0;
    StoredPlayer player;
};

struct BoardDescription {
    LeaderboardType board;
    // The name Steam and Epic know it by, and Google Play's id.
    std::string name;
    std::string googlePlayId;
    bool higherIsBetter;
};

// A player's score as a board's source hands it over, with its rank on the source's board.
struct HeldRecord {
    int64_t player = 0;
    int64_t value = 0;
    int64_t rank = 0;
};

class BoardStore;

// Where the boards' records come from when the store only keeps a copy of them (a leaderboard
// server's): asked to bring that copy up to date before the store reads a board. It may throw;
// the read then fails as the store's own failures do.
class BoardSource {
public:
    virtual ~BoardSource() = default;
    virtual void Refresh(BoardStore& store, LeaderboardType board) = 0;
};

// How a submitted score meets the one already held: only a better one replaces it, or it
// replaces it whatever it is.
enum class KeepScore { Best, Latest };

// The data behind the emulated online services, in SQLite: players and friendships, the boards
// with one score per player each (ranked by the store: better first, equal scores in the order
// they were reached), achievements and statistics. Used from one thread at a time.
class BoardStore {
public:
    // The store in `file`, made when missing. A file that is no readable store, or cannot be
    // opened, is moved aside (never deleted) with a log line and a fresh store made; when none
    // can be made on disk, the store lives in memory for this run. What happened is added to
    // `notes` ("UL: " lines) for the frame thread to log.
    static std::unique_ptr<BoardStore> Open(const std::filesystem::path& file, std::vector<std::string>& notes);
    static std::unique_ptr<BoardStore> InMemory();
    ~BoardStore();

    // Runs `work` as one transaction: many changes at the cost of one commit.
    void InOneTransaction(const std::function<void()>& work);

    // The boards and how each ranks; their ids follow the configuration.
    void SetUpBoards(std::span<const BoardDescription> boards);
    std::optional<LeaderboardType> BoardWithGooglePlayId(const std::string& id);
    std::optional<LeaderboardType> BoardNamed(const std::string& name);

    // The player of this device, made on first use; renamed when `name` differs.
    StoredPlayer LocalPlayer(const std::string& name);
    StoredPlayer AddPlayer(const std::string& name, bool withProductUser = true);
    void Rename(int64_t player, const std::string& name);
    void SetGooglePlayId(int64_t player, const std::string& id);
    void SetSteamId(int64_t player, uint64_t id);
    StoredPlayer CreateProductUser(int64_t player);
    std::optional<StoredPlayer> PlayerWithGooglePlayId(const std::string& id);
    std::optional<StoredPlayer> PlayerWithSteamId(uint64_t id);
    std::optional<StoredPlayer> PlayerWithEpicAccount(const std::string& id);
    std::optional<StoredPlayer> PlayerWithProductUser(const std::string& id);
    // Friendship goes both ways.
    void AddFriends(int64_t player, int64_t other);
    std::vector<StoredPlayer> FriendsOf(int64_t player);

    // True when the held score changed.
    bool Submit(LeaderboardType board, int64_t player, int64_t value, KeepScore keep);
    std::optional<StoredRecord> RecordOf(LeaderboardType board, int64_t player);
    int64_t RecordCount(LeaderboardType board);
    // The records ranked `firstRank` to `lastRank`, as far as the board has them.
    std::vector<StoredRecord> Ranks(LeaderboardType board, int64_t firstRank, int64_t lastRank);
    // The player's record with up to `above` records before it and `below` after, best first;
    // empty when the player has none. Costs no more than finding the player's rank.
    std::vector<StoredRecord> Around(LeaderboardType board, int64_t player, int above, int below);
    // The records of these players that exist, best first.
    std::vector<StoredRecord> RecordsOf(LeaderboardType board, std::span<const int64_t> players);

    // From now on the pages, ranks and records of the boards are read from `source`'s copy.
    void SetBoardSource(BoardSource* boardSource) { source = boardSource; }
    // A player of another device, by name.
    std::optional<StoredPlayer> OtherPlayerNamed(const std::string& name);
    // The board then holds these records alone, equal values in the order given, and its pages
    // and records carry the ranks given (best first, never falling) until a score is submitted.
    void ReplaceRecords(LeaderboardType board, std::span<const HeldRecord> records);

    // True when it was not unlocked before.
    bool Unlock(int64_t player, const std::string& achievement);
    bool IsUnlocked(int64_t player, const std::string& achievement);
    void SetStat(int64_t player, const std::string& name, double value);
    std::optional<double> Stat(int64_t player, const std::string& name);
    void ResetStats(int64_t player, bool achievementsToo);

private:
    struct HeldScore {
        int64_t value;
        int64_t sortKey;
        int64_t reached;
    };

    explicit BoardStore(const std::string& file);
    std::optional<HeldScore> HeldScoreOf(LeaderboardType board, int64_t player);
    int64_t PositionOf(LeaderboardType board, const HeldScore& score);
    // The board's order, read from the store on first use and kept up to date by Submit; read
    // again whenever another connection has changed the store.
    RankIndex& IndexOf(LeaderboardType board);
    RankIndex* LoadedIndexOf(LeaderboardType board);
    void CreateSchema();
    StoredPlayer InsertPlayer(const std::string& name, bool local, bool withProductUser);
    std::optional<StoredPlayer> OnePlayer(SqliteStatement& query);
    StoredPlayer PlayerWithId(int64_t id);
    // Each record's position is `step` from the one before.
    std::vector<StoredRecord> ReadRecords(SqliteStatement& query, LeaderboardType board, int64_t firstPosition,
                                          int64_t step = 1);
    int64_t SortKey(LeaderboardType board, int64_t value) const;
    void RefreshFromSource(LeaderboardType board);

    SqliteDatabase database;
    std::array<bool, kLeaderboardCount> higherIsBetter{};
    // Orders equal scores: the one reached first ranks first.
    int64_t lastReached = 0;
    std::array<std::optional<RankIndex>, kLeaderboardCount> rankIndexes;
    // What the store's data version was when the indexes were read.
    int64_t indexedVersion = -1;

    BoardSource* source = nullptr;

    struct Statements;
    std::unique_ptr<Statements> statements;
};
