/*
 * Exercises a store of players, scores and unlocked names, first in memory and then as a file on
 * disk. Boards are set up before scores go in, a player is added to get the id that a score is
 * submitted under, and ranks are read back from the store. The fixture's tests share two boards
 * that rank in opposite directions. The file tests open their own stores in a temporary folder and
 * collect the notes that opening one leaves behind.
 */
#include "online/emulated/board_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/storage/temp_folder.h"

namespace {

// The last field is true for the board where the higher score leads and false for the one where
// the lower time leads, so the pair covers both directions.
std::vector<BoardDescription> TwoBoards() {
    return {{LeaderboardType::Survival, "Survival", "gp-survival", true},
            {LeaderboardType::Challenge01, "Challenge01", "gp-challenge-01", false}};
}

// GoogleTest builds a new fixture object for each test, so every test starts with an empty store
// of its own.
class BoardStoreTest : public testing::Test {
protected:
    // Members are initialised before the constructor's body runs, so the store already exists here
    // although it is declared last.
    BoardStoreTest() { store->SetUpBoards(TwoBoards()); }

    int64_t Player(const std::string& name) { return store->AddPlayer(name).id; }
    std::vector<std::string> NamesInRankOrder(LeaderboardType board) {
        std::vector<std::string> names;
        // The boards in these tests hold far fewer than 100 records, so this window takes in the
        // whole board.
        for (const StoredRecord& record : store->Ranks(board, 1, 100)) names.push_back(record.player.name);
        return names;
    }

    std::unique_ptr<BoardStore> store = BoardStore::InMemory();
};

// Survival counts up, challenge times down; equal scores keep the order in which they were
// reached, so no two records share a rank.
TEST_F(BoardStoreTest, RanksFollowEachBoardsDirectionAndTiesGoToWhoGotThereFirst) {
    const int64_t ana = Player("ana"), bo = Player("bo"), cy = Player("cy");
    // bo and cy tie at 700 and bo submits first. With ana's 900 in front, bo holds rank 2 and cy
    // rank 3 instead of a shared 2.
    store->Submit(LeaderboardType::Survival, bo, 700, KeepScore::Best);
    store->Submit(LeaderboardType::Survival, ana, 900, KeepScore::Best);
    store->Submit(LeaderboardType::Survival, cy, 700, KeepScore::Best);
    EXPECT_EQ(NamesInRankOrder(LeaderboardType::Survival), (std::vector<std::string>{"ana", "bo", "cy"}));
    EXPECT_EQ(store->RecordOf(LeaderboardType::Survival, cy)->rank, 3);

    store->Submit(LeaderboardType::Challenge01, ana, 41200, KeepScore::Best);
    store->Submit(LeaderboardType::Challenge01, bo, 39000, KeepScore::Best);
    EXPECT_EQ(NamesInRankOrder(LeaderboardType::Challenge01), (std::vector<std::string>{"bo", "ana"}));
}

TEST_F(BoardStoreTest, OnlyABetterScoreReplacesTheBestUnlessTheLatestIsKept) {
    const int64_t ana = Player("ana");
    struct Step {
        LeaderboardType board;
        int64_t value;
        KeepScore keep;
        bool changed;
        int64_t held;
    };
    // The rows build on each other, since the value held on a board carries over to its next row.
    // On Survival, 400 and a second 500 leave 500 in place, 650 replaces it, and 300 gets through
    // only because Latest does not ask which is better. On the challenge board 45000 is worse than
    // 40000 and 38000 is better.
    const Step steps[] = {
        {LeaderboardType::Survival, 500, KeepScore::Best, true, 500},
        {LeaderboardType::Survival, 400, KeepScore::Best, false, 500},
        {LeaderboardType::Survival, 500, KeepScore::Best, false, 500},
        {LeaderboardType::Survival, 650, KeepScore::Best, true, 650},
        {LeaderboardType::Survival, 300, KeepScore::Latest, true, 300},
        {LeaderboardType::Challenge01, 40000, KeepScore::Best, true, 40000},
        {LeaderboardType::Challenge01, 45000, KeepScore::Best, false, 40000},
        {LeaderboardType::Challenge01, 38000, KeepScore::Best, true, 38000},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.value);
        EXPECT_EQ(store->Submit(step.board, ana, step.value, step.keep), step.changed);
        EXPECT_EQ(store->RecordOf(step.board, ana)->value, step.held);
    }
}

// A tie reached again keeps its place: an unchanged score is no new arrival.
TEST_F(BoardStoreTest, ResubmittingAnEqualScoreKeepsItsPlaceAmongTies) {
    const int64_t ana = Player("ana"), bo = Player("bo");
    store->Submit(LeaderboardType::Survival, ana, 700, KeepScore::Best);
    store->Submit(LeaderboardType::Survival, bo, 700, KeepScore::Best);
    // Latest would let even a worse score through, so it is the equal value, not the mode, that
    // keeps ana ahead of bo.
    store->Submit(LeaderboardType::Survival, ana, 700, KeepScore::Latest);
    EXPECT_EQ(NamesInRankOrder(LeaderboardType::Survival), (std::vector<std::string>{"ana", "bo"}));
}

TEST_F(BoardStoreTest, RankWindowsAndPlayersRecordsComeAsFarAsTheBoardHasThem) {
    std::vector<int64_t> players;
    // Players a to l score 1000 down to 989, so the player at index i holds rank i + 1.
    for (int i = 0; i < 12; ++i) {
        players.push_back(Player(std::string(1, static_cast<char>('a' + i))));
        store->Submit(LeaderboardType::Survival, players.back(), 1000 - i, KeepScore::Best);
    }
    // The board ends at rank 12, so the window holds ranks 10, 11 and 12. Rank 10 is index 9, the
    // letter j.
    const std::vector<StoredRecord> window = store->Ranks(LeaderboardType::Survival, 10, 20);
    ASSERT_EQ(window.size(), 3u);
    EXPECT_EQ(window.front().rank, 10);
    EXPECT_EQ(window.front().player.name, "j");
    EXPECT_TRUE(store->Ranks(LeaderboardType::Survival, 13, 20).empty());
    // The ids go in as ranks 8 and 3 but come back in rank order, 3 before 8. The player without a
    // score is left out, so three ids give two records.
    const int64_t some[] = {players[7], players[2], Player("no score")};
    const std::vector<StoredRecord> records = store->RecordsOf(LeaderboardType::Survival, some);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].rank, 3);
    EXPECT_EQ(records[1].rank, 8);
}

TEST_F(BoardStoreTest, EveryPlayerHasItsOwnIdOnEveryServiceAndTheLocalOneIsRenamedBySetting) {
    const StoredPlayer local = store->LocalPlayer("mira");
    EXPECT_TRUE(local.productUserId.empty()) << "made by the connect service at the first sign-in";
    // The same name must lead back to the player made by the first call, not to a second one.
    EXPECT_EQ(store->LocalPlayer("mira").id, local.id);
    EXPECT_EQ(store->LocalPlayer("mira k").name, "mira k");
    const StoredPlayer other = store->AddPlayer("ana");
    EXPECT_NE(other.googlePlayId, local.googlePlayId);
    EXPECT_NE(other.steamId, local.steamId);
    EXPECT_EQ(other.epicAccountId.size(), 32u);
    EXPECT_EQ(other.productUserId.size(), 32u);
    EXPECT_EQ(store->PlayerWithSteamId(other.steamId)->name, "ana");
    EXPECT_EQ(store->PlayerWithProductUser(other.productUserId)->name, "ana");
    // AddPlayer gives a product user straight away, while the local player starts without one and
    // gets it through this call.
    EXPECT_EQ(store->CreateProductUser(local.id).productUserId.size(), 32u);
}

// Names from outside are values, never SQL.
TEST_F(BoardStoreTest, TextsAreStoredAsTheyAre) {
    // Pasted into a statement, the quote and bracket would end the text early and let the rest run
    // as SQL.
    const std::string name = "ana'); DROP TABLE scores; --";
    const int64_t ana = Player(name);
    store->Submit(LeaderboardType::Survival, ana, 10, KeepScore::Best);
    EXPECT_EQ(store->RecordOf(LeaderboardType::Survival, ana)->player.name, name);
    EXPECT_TRUE(store->Unlock(ana, "a'b"));
    // Unlock tells whether it changed anything, so a repeat returns false while the name stays
    // unlocked.
    EXPECT_FALSE(store->Unlock(ana, "a'b"));
    EXPECT_TRUE(store->IsUnlocked(ana, "a'b"));
}

// Binary mode hands over the bytes unchanged, which the exact comparison with the moved file
// needs. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(BoardStoreFile, KeepsScoresAcrossOpeningsAndSetsACorruptFileAsideWithALogLine) {
    engine::test::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "online.db";
    std::vector<std::string> notes;
    {
        // The inner scope destroys the store before the same file is opened again, so the second
        // opening has to find everything on disk.
        auto store = BoardStore::Open(file, notes);
        store->SetUpBoards(TwoBoards());
        store->Submit(LeaderboardType::Survival, store->AddPlayer("ana").id, 500, KeepScore::Best);
    }
    {
        auto store = BoardStore::Open(file, notes);
        // The boards are not set up again here, so the count rests on what the first opening left
        // in the file.
        EXPECT_EQ(store->RecordCount(LeaderboardType::Survival), 1);
    }
    EXPECT_TRUE(notes.empty());

    const std::string garbage(5000, '\x5a');
    // Opening the stream for writing empties the file first, so nothing of the old database is
    // left beside these 5000 bytes.
    std::ofstream(file, std::ios::binary) << garbage;
    auto fresh = BoardStore::Open(file, notes);
    EXPECT_EQ(fresh->RecordCount(LeaderboardType::Survival), 0);
    ASSERT_EQ(notes.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix of the note.
    EXPECT_EQ(notes[0].rfind("UL: ", 0), 0u);
    EXPECT_NE(notes[0].find("online.db.corrupt"), std::string::npos);
    EXPECT_EQ(ReadFile(file.string() + ".corrupt"), garbage) << "moved aside, never lost";
}

// Ranks are kept in memory; a change made through another connection to the file is seen.
TEST(BoardStoreFile, RanksFollowChangesMadeByAnotherConnection) {
    engine::test::TempFolder folder;
    std::vector<std::string> notes;
    auto mine = BoardStore::Open(folder.Path() / "online.db", notes);
    mine->SetUpBoards(TwoBoards());
    const int64_t ana = mine->AddPlayer("ana").id;
    mine->Submit(LeaderboardType::Survival, ana, 500, KeepScore::Best);
    // This read comes before the other connection writes, so that ranks have been worked out once
    // and the later read would show up any that were not refreshed.
    EXPECT_EQ(mine->RecordOf(LeaderboardType::Survival, ana)->rank, 1);
    auto other = BoardStore::Open(folder.Path() / "online.db", notes);
    // Setting up the same boards a second time on one file must leave ana's record alone, as the
    // final count of 2 shows.
    other->SetUpBoards(TwoBoards());
    other->Submit(LeaderboardType::Survival, other->AddPlayer("bo").id, 900, KeepScore::Best);
    EXPECT_EQ(mine->RecordOf(LeaderboardType::Survival, ana)->rank, 2);
    EXPECT_EQ(mine->RecordCount(LeaderboardType::Survival), 2);
}

TEST(BoardStoreFile, AStoreThatCannotBeMadeOnDiskLivesInMemory) {
    engine::test::TempFolder folder;
    std::vector<std::string> notes;
    // The parent folder does not exist, so the database file cannot be created there. The store
    // must still accept a score, with one note telling where it lives.
    auto store = BoardStore::Open(folder.Path() / "missing folder" / "online.db", notes);
    store->SetUpBoards(TwoBoards());
    EXPECT_TRUE(store->Submit(LeaderboardType::Survival, store->AddPlayer("ana").id, 1, KeepScore::Best));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("in memory"), std::string::npos);
}

}  // namespace
