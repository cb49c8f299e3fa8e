/*
 * Exercises the store of players and scores: pages around a player, ranking, keeping the better
 * score, reopening a file and refusing one that is no database. The fixture fills a board in
 * memory with ten players; player i has its id at ids[i - 1], so ids[9] is P10 with 100 points on
 * rank 1. The remaining tests use files in the temporary folder, with the process id in the name
 * to keep parallel runs apart.
 */
#include "board/board_database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace board {
namespace {

// Joins rank and name, as in "5 P6", so one comparison checks the order, the ranks and the players
// together.
std::vector<std::string> NamesOf(const std::vector<BoardRecord>& records) {
    std::vector<std::string> names;
    for (const BoardRecord& record : records) names.push_back(std::to_string(record.rank) + " " + record.name);
    return names;
}

// Ten players on one board, player i holding score 10 × i; equal scores rank in the order reached.
class BoardDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 1; i <= 10; ++i) {
            const std::string name = std::string("P").append(std::to_string(i));
            ids.push_back(database.Register(name, name, StoredToken::Of(PlayerToken::Issue(0).secret))->id);
            // The last argument says whether a higher score is better; the Challenge01 calls
            // further down pass false, and there 800 replaces 900.
            database.Submit("Survival", ids.back(), 10 * i, true);
        }
    }

    BoardDatabase database{":memory:"};
    std::vector<std::int64_t> ids;
};

TEST_F(BoardDatabaseTest, PagesAroundAPlayerStayWithinTheBoard) {
    // P5 holds 50 points and rank 6, so a page of three covers ranks 5 to 7. At the ends the page
    // shifts instead of shrinking: P10 gets ranks 1 to 3, and P1 with a count of four gets 7 to
    // 10.
    EXPECT_EQ(NamesOf(database.Around("Survival", ids[4], 3)), (std::vector<std::string>{"5 P6", "6 P5", "7 P4"}));
    EXPECT_EQ(NamesOf(database.Around("Survival", ids[9], 3)), (std::vector<std::string>{"1 P10", "2 P9", "3 P8"}));
    EXPECT_EQ(NamesOf(database.Around("Survival", ids[0], 4)),
              (std::vector<std::string>{"7 P4", "8 P3", "9 P2", "10 P1"}));
    EXPECT_EQ(database.Around("Survival", ids[0], 20).size(), 10u);
    // The player exists but has no score on this board, which gives an empty page.
    EXPECT_TRUE(database.Around("Challenge01", ids[0], 20).empty());
    // Once read, the board's order follows what is submitted.
    database.Submit("Survival", ids[0], 95, true);
    // 95 lies between P10's 100 and P9's 90, so P1 climbs from rank 10 to 2 and P9 slips to 3.
    EXPECT_EQ(NamesOf(database.Around("Survival", ids[0], 3)), (std::vector<std::string>{"1 P10", "2 P1", "3 P9"}));
    EXPECT_EQ(database.RecordOf("Survival", ids[9])->rank, 1);
    EXPECT_EQ(database.RecordOf("Survival", ids[8])->rank, 3);
}

TEST_F(BoardDatabaseTest, KeepsTheBetterScoreAndOrdersTiesByArrival) {
    EXPECT_FALSE(database.Submit("Survival", ids[9], 50, true));
    // P1 now ties with P10 at 100, but reached it later and so ranks second.
    EXPECT_TRUE(database.Submit("Survival", ids[0], 100, true));
    EXPECT_EQ(NamesOf(database.Top("Survival", 2)), (std::vector<std::string>{"1 P10", "2 P1"}));
    EXPECT_TRUE(database.Submit("Challenge01", ids[1], 900, false));
    EXPECT_TRUE(database.Submit("Challenge01", ids[1], 800, false));
    EXPECT_FALSE(database.Submit("Challenge01", ids[1], 850, false));
    EXPECT_EQ(database.RecordOf("Challenge01", ids[1])->value, 800);
}

TEST(BoardDatabase, KeepsPlayersAndScoresAcrossRuns) {
    const auto file = std::filesystem::temp_directory_path() / ("board_database_test_" + std::to_string(getpid()) + ".db");
    std::filesystem::remove(file);
    const StoredToken token = StoredToken::Of(PlayerToken::Issue(0).secret);
    {
        // The block ends this object's life before the file is opened again, so what is read
        // afterwards came from the file.
        BoardDatabase database(file.string());
        const auto player = database.Register("Ada", "ada", token);
        database.Submit("Daily-2027-01-01", player->id, 500, true);
    }
    BoardDatabase reopened(file.string());
    const auto player = reopened.PlayerWithNameKey("ada");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->token.hash, token.hash);
    EXPECT_EQ(reopened.RecordOf("Daily-2027-01-01", player->id), (BoardRecord{1, "Ada", 500}));
    // The key, not the shown name, has to be unique: "ADA" with the key "ada" collides with the
    // stored Ada.
    EXPECT_FALSE(reopened.Register("ADA", "ada", token));
    // SQLite can keep a write-ahead log and a shared-memory file beside the database, so those
    // names are removed too.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

TEST(BoardDatabase, RefusesAFileThatIsNoDatabase) {
    const auto file = std::filesystem::temp_directory_path() / ("board_database_garbage_" + std::to_string(getpid()));
    {
        // The stream closes at the end of the block, which puts all 4096 bytes in the file before
        // it is opened as a database.
        std::ofstream out(file);
        out << std::string(4096, 'x');
    }
    EXPECT_THROW(BoardDatabase(file.string()), StoreError);
    // Left as it was, for its owner to look at.
    EXPECT_EQ(std::filesystem::file_size(file), 4096u);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace board
