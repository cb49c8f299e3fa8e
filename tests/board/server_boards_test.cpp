// The game's side of a leaderboard server: rounds posted with their recordings to a server that
// replays them, the server's boards read back into the store's copy, and the server's failures
// failing the services' answers as their own faults do.

#include "online/server_boards.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "app/live_game.h"
#include "board/replay_submission_check.h"
#include "content/test_levels.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/base64.h"
#include "engine/storage/temp_folder.h"
#include "online/board_units.h"
#include "online/logged_lines.h"
#include "online/online_test_services.h"
#include "running_board.h"
#include "text_check.h"

namespace board {
namespace {

// A round of survival played live: taps at the given times, then the barrier catches up.
Recording PlayedRound(const char* taps) {
    engine::test::TempFolder folder;
    LiveGame live(TestLevels(), LiveGame::StartingAt({RoundMode::Survival, 0}, folder.Path()), taps, 9);
    live.Run(20 * 60);
    return live.ended.at(0).recording;
}

const char* const kFourTaps = "4.3 key space\n5.6 key space\n6.9 key space\n8.2 key space\n";
const char* const kTwoTaps = "4.3 key space\n5.6 key space\n";

std::unique_ptr<BoardStore> StoreOver(ServerBoards& source) {
    std::unique_ptr<BoardStore> store = BoardStore::InMemory();
    SetUpStore(*store, ShippedOnlineConfiguration());
    store->SetBoardSource(&source);
    return store;
}

std::vector<std::pair<std::string, int64_t>> Survival(BoardStore& store) {
    std::vector<std::pair<std::string, int64_t>> records;
    for (const StoredRecord& record : store.Ranks(LeaderboardType::Survival, 1, 10)) {
        records.emplace_back(record.player.name, record.value);
    }
    return records;
}

class ServerBoardsTest : public ::testing::Test {
protected:
    BoardServerSetup SetupOf(const std::string& name, const engine::test::TempFolder& folder) {
        return {server.Url(), name, folder / ServerBoards::kTokenFileName};
    }

    ReplaySubmissionCheck check{TestLevels(), 1800.0};
    testing::RunningBoard server{check, BoardLimits{}};
    engine::test::TempFolder adasFolder;
    engine::test::TempFolder bobsFolder;
};

TEST_F(ServerBoardsTest, TwoPlayersPostTheirRoundsAndSeeEachOtherOnTheirOwnCopies) {
    const Recording adasRound = PlayedRound(kFourTaps);
    const Recording bobsRound = PlayedRound(kTwoTaps);
    const int64_t adasScore = BoardUnits::FromDistance(adasRound.outcome.score);
    const int64_t bobsScore = BoardUnits::FromDistance(bobsRound.outcome.score);
    ASSERT_GT(adasScore, bobsScore);
    ServerBoards ada(SetupOf("Ada", adasFolder), "Ada");
    ServerBoards bob(SetupOf("Bob", bobsFolder), "Bob");
    ada.Post(adasRound);
    bob.Post(bobsRound);

    const std::unique_ptr<BoardStore> bobsStore = StoreOver(bob);
    const std::vector<std::pair<std::string, int64_t>> expected{{"Ada", adasScore}, {"Bob", bobsScore}};
    EXPECT_EQ(Survival(*bobsStore), expected);
    // Bob's own record is the local player's, as the services mark it.
    EXPECT_EQ(bobsStore->Ranks(LeaderboardType::Survival, 2, 2).at(0).player.id, bobsStore->LocalPlayer("Bob").id);
    EXPECT_EQ(Survival(*StoreOver(ada)), expected);

    // The next launch finds Ada's token in her data folder, which nobody else on the machine may
    // read: her second round registers nothing.
    const auto others = std::filesystem::perms::group_all | std::filesystem::perms::others_all;
    EXPECT_EQ(std::filesystem::status(adasFolder / ServerBoards::kTokenFileName).permissions() & others,
              std::filesystem::perms::none);
    ServerBoards again(SetupOf("Ada", adasFolder), "Ada");
    again.Post(bobsRound);
    EXPECT_EQ(server.service.Top("Survival", "").body["total"], 2);
}

TEST_F(ServerBoardsTest, AnAlteredRoundIsRefusedWithTheServersReason) {
    Recording round = PlayedRound(kFourTaps);
    round.outcome.score *= 2.0f;
    ServerBoards ada(SetupOf("Ada", adasFolder), "Ada");
    try {
        ada.Post(round);
        FAIL() << "an altered round was taken";
    } catch (const BoardServerError& error) {
        EXPECT_EQ(error.status, 422);
        EXPECT_NE(std::string(error.what()).find("the replay reached"), std::string::npos) << error.what();
    }
    EXPECT_EQ(server.service.Top("Survival", "").body["total"], 0);
}

// Eighty players on the server, "P01" best. The one ranked 75th, on a fresh launch, sees the
// server's ranks on the copy of the top page and the page around him, not places counted on.
TEST(ServerBoards, ACopyKeepsTheServersRanksFarDownTheBoard) {
    const testing::TextCheck check;
    BoardLimits limits;
    limits.registrationsPerMinute = limits.submissionsPerMinute = 1000;
    testing::RunningBoard server(check, limits);
    nlohmann::json kept = nlohmann::json::array();
    for (int n = 1; n <= 80; ++n) {
        const std::string name = (n < 10 ? "P0" : "P") + std::to_string(n);
        const std::string token = server.service.Register("client", nlohmann::json{{"name", name}}.dump()).body["token"];
        if (n == 75) kept.push_back({{"server", server.Url()}, {"name", name}, {"token", token}});
        const int64_t score = 1000 - n;
        const nlohmann::json round{{"board", "Survival"}, {"score", score},
                                   {"recording", engine::EncodeBase64(testing::TextCheck::Recording("Survival", score))}};
        ASSERT_EQ(server.service.Submit("Bearer " + token, round.dump()).status, 200);
    }
    const engine::test::TempFolder folder;
    ASSERT_TRUE(engine::AtomicFile(folder / ServerBoards::kTokenFileName).Write(kept.dump()).IsOk());
    ServerBoards source({server.Url(), "P75", folder / ServerBoards::kTokenFileName}, "P75");
    const std::unique_ptr<BoardStore> store = StoreOver(source);
    const auto ranked = [](const std::vector<StoredRecord>& records) {
        std::vector<std::pair<int32_t, std::string>> shown;
        for (const StoredRecord& record : records) shown.emplace_back(record.rank, record.player.name);
        return shown;
    };
    const int64_t me = store->LocalPlayer("P75").id;
    using Shown = std::vector<std::pair<int32_t, std::string>>;
    EXPECT_EQ(ranked(store->Around(LeaderboardType::Survival, me, 1, 1)), (Shown{{74, "P74"}, {75, "P75"}, {76, "P76"}}));
    EXPECT_EQ(ranked(store->Ranks(LeaderboardType::Survival, 50, 51)), (Shown{{50, "P50"}}));
    EXPECT_EQ(ranked(store->Ranks(LeaderboardType::Survival, 75, 75)), (Shown{{75, "P75"}}));
    EXPECT_EQ(store->RecordOf(LeaderboardType::Survival, me)->rank, 75);
}

// A page load through the emulated Google Play services, answered at once on a clock the test
// moves; what the game's callback was given.
std::optional<std::vector<GooglePlayScore>> LoadedPage(OnlineSetup setup) {
    double now = 0;
    setup.configuration = ShippedOnlineConfiguration();
    setup.clock = [&now] { return now; };
    setup.localName = "mira";
    EmulatedOnlineServices online(std::move(setup));
    online.googlePlayGames.Authenticate([](bool) {});
    now += 1;
    online.worker.Drain();
    online.googlePlayGames.DispatchCallbacks();
    std::optional<std::vector<GooglePlayScore>> page;
    online.googlePlayGames.LoadScores(ShippedOnlineConfiguration().googlePlayLeaderboards[0], GooglePlayStart::TopScores,
                                      10, GooglePlayCollection::Public, GooglePlayTimeScope::AllTime,
                                      [&](const std::vector<GooglePlayScore>& scores) { page = scores; });
    now += 1;
    online.worker.Drain();
    online.googlePlayGames.DispatchCallbacks();
    return page;
}

TEST(ServerBoards, AServerThatCannotBeReachedFailsAReadAsTheServicesOwnFaultDoes) {
    std::string gone;
    {
        const testing::TextCheck check;
        testing::RunningBoard closed(check, BoardLimits{});
        gone = closed.Url();
    }
    const LoggedLines log;
    OnlineSetup unreachable;
    unreachable.boardServer = BoardServerSetup{gone, "mira", {}, true};
    OnlineSetup faulty;
    faulty.faults.Apply("fail=LoadScores");
    for (OnlineSetup* setup : {&faulty, &unreachable}) {
        const auto page = LoadedPage(std::move(*setup));
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->empty());
    }
    EXPECT_TRUE(log.Has("the board server " + gone + " cannot be reached")) << ::testing::PrintToString(log.lines);
    // Without a fault the maker's reference score is there: the empty page is the failure's.
    EXPECT_FALSE(LoadedPage({})->empty());
}

// Takes connections and never answers them.
class SilentServer {
public:
    SilentServer() : listener(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(listener, 16) != 0 ||
            ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            throw std::runtime_error("no silent server");
        }
        port = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(listener); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

private:
    int listener;
    int port = 0;
};

TEST(ServerBoards, AWindowClosingCutsTheRequestUnderWayAndFailsThoseQueuedButDoesTheStoresWork) {
    const SilentServer silent;
    OnlineSetup setup;
    setup.configuration = ShippedOnlineConfiguration();
    setup.localName = "mira";
    setup.boardServer = BoardServerSetup{silent.Url(), "mira", {}, false};
    bool storeWorkDone = false;
    const auto began = std::chrono::steady_clock::now();
    {
        EmulatedOnlineServices online(std::move(setup));
        for (int read = 0; read < 3; ++read) {
            online.worker.Post([](BoardStore& store) { store.Ranks(LeaderboardType::Survival, 1, 10); });
        }
        online.worker.Post([&](BoardStore&) { storeWorkDone = true; });
        // The first read's request is under way.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    // Uncut, each request would wait out the whole answer time.
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(BoardServerClient::kAnswerSeconds));
    EXPECT_TRUE(storeWorkDone);
}

}  // namespace
}  // namespace board
