/*
 * Drives a running board server over HTTP. The first test walks through one good registration,
 * submission and page, then a table of refusals that each need a status and a JSON reason. The
 * second lets eight threads mix good and bad requests, then compares the board with the best score
 * each client should hold. In both, a client first registers and then sends the token from that
 * reply with its submissions.
 */
#include "board/board_http_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>

#include "engine/storage/base64.h"
#include "running_board.h"
#include "text_check.h"

namespace board {
namespace {

using nlohmann::json;

// The recording travels as base64 because a JSON string cannot carry arbitrary bytes. The claimed
// score is separate from it, so a test can claim more than the recording shows.
std::string SubmissionBody(const std::string& board, long long claimed, const std::vector<std::uint8_t>& recording) {
    return json{{"board", board}, {"score", claimed}, {"recording", engine::EncodeBase64(recording)}}.dump();
}

httplib::Headers Bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

TEST(BoardHttpServer, AnswersEveryRefusalWithAJsonReason) {
    testing::TextCheck check;
    BoardLimits limits;
    // Low enough for the 5000-byte body below to exceed it, while the ordinary submission still
    // fits.
    limits.requestBytes = 4096;
    testing::RunningBoard board(check, limits);
    httplib::Client client = board.Client();

    const auto registered = client.Post("/v1/players", R"({"name": "Ada"})", "application/json");
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->status, 201);
    const std::string token = json::parse(registered->body)["token"];
    const auto stored = client.Post("/v1/scores", Bearer(token),
                                    SubmissionBody("Survival", 700, testing::TextCheck::Recording("Survival", 700)),
                                    "application/json");
    EXPECT_EQ(stored->status, 200) << stored->body;
    // The player registered as "Ada" is found as "ada", so the lookup ignores case.
    const auto around = client.Get("/v1/boards/Survival/around?player=ada&count=5");
    EXPECT_EQ(json::parse(around->body)["records"][0]["score"], 700) << around->body;

    // The requests are sent while this table is being filled, in row order; the loop below only
    // inspects the stored results.
    const struct {
        int status;
        std::string reason;
        httplib::Result result;
    } cases[] = {
        {413, "request is larger than 4096 bytes",
         client.Post("/v1/scores", Bearer(token), std::string(5000, '{'), "application/json")},
        {404, "no such resource", client.Get("/v1/nothing")},
        {404, "no board 'Survival2'", client.Get("/v1/boards/Survival2/top")},
        {400, "body is not JSON", client.Post("/v1/players", "name=Ada", "application/x-www-form-urlencoded")},
        {401, "no valid token (Authorization: Bearer <token>)",
         client.Post("/v1/scores", SubmissionBody("Survival", 1, {1}), "application/json")},
    };
    for (const auto& c : cases) {
        // A result is empty when no HTTP answer arrived, so this has to hold before the status is
        // read.
        ASSERT_TRUE(c.result) << c.reason;
        EXPECT_EQ(c.result->status, c.status) << c.reason;
        EXPECT_EQ(json::parse(c.result->body, nullptr, false).value("error", ""), c.reason) << c.result->body;
    }
}

// Many clients at once, good and bad requests mixed: nothing bad is stored, nothing good is
// lost, and the server still answers when the flood is over.
TEST(BoardHttpServer, OutlastsAFloodOfMixedRequests) {
    testing::TextCheck check;
    BoardLimits limits;
    limits.requestBytes = 8192;
    // High enough that no expected status turns into a 429. A client sends at most 5 × 16 = 80
    // submissions, and all clients together 8 × (1 + 2 × 16) = 264 registrations.
    limits.submissionsPerMinute = 1000;
    limits.registrationsPerMinute = 1000;
    testing::RunningBoard board(check, limits, 8);
    constexpr int kClients = 8;
    constexpr int kRoundsPerClient = 16;

    // Guards bestOf, which the client threads write; the two counters are atomic and need no lock.
    std::mutex mutex;
    std::map<std::string, long long> bestOf;
    std::atomic<int> requests = 0;
    std::atomic<int> wrongAnswers = 0;
    // Threads only count here, and the assertions follow on the main thread after the join. A
    // request without an answer counts as wrong.
    auto expect = [&](const httplib::Result& result, int status) {
        ++requests;
        if (!result || result->status != status) ++wrongAnswers;
    };
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        // The client number is captured by value because the loop variable moves on while the
        // thread runs. The rest is captured by reference, which holds because every thread is
        // joined before those variables go away.
        clients.emplace_back([&, c] {
            httplib::Client client = board.Client();
            const std::string name = "Client" + std::to_string(c);
            const auto registered = client.Post("/v1/players", json{{"name", name}}.dump(), "application/json");
            expect(registered, 201);
            // Without a token the rounds cannot run; the failure is already counted, and this
            // client gets no entry in bestOf.
            if (!registered || registered->status != 201) return;
            const std::string token = json::parse(registered->body)["token"];
            std::string forged = token;
            // Picks a letter that differs from the last one in every case, so the forged token
            // never equals the real one.
            forged.back() = forged.back() == 'a' ? 'b' : 'a';
            for (int round = 0; round < kRoundsPerClient; ++round) {
                // Scores rise from round to round, so each good post beats the one held: client 3
                // goes from 300 to 315. Clients lie 100 apart and never share a score.
                const long long score = 100 * c + round;
                const auto recording = testing::TextCheck::Recording("Survival", score);
                expect(client.Post("/v1/scores", Bearer(token), SubmissionBody("Survival", score, recording),
                                   "application/json"),
                       200);
                // A genuine recording with a claim 50000 above it, which the check has to refuse.
                expect(client.Post("/v1/scores", Bearer(token), SubmissionBody("Survival", score + 50000, recording),
                                   "application/json"),
                       422);
                expect(client.Post("/v1/scores", Bearer(forged), SubmissionBody("Survival", 999999, recording),
                                   "application/json"),
                       401);
                expect(client.Post("/v1/scores", Bearer(token), R"({"board": "Survival", "score": )",
                                   "application/json"),
                       400);
                // 9000 bytes exceed the 8192 allowed, so the size is what gets refused here.
                expect(client.Post("/v1/scores", Bearer(token), std::string(9000, 'A'), "application/json"), 413);
                expect(client.Post("/v1/players", json{{"name", name}}.dump(), "application/json"), 409);
                expect(client.Post("/v1/players", R"({"name": "!!"})", "application/json"), 400);
                expect(client.Get("/v1/boards/Survival/top?count=20"), 200);
                expect(client.Get("/v1/boards/Nowhere/top"), 404);
            }
            const std::lock_guard lock(mutex);
            // The last round is the best one: for client 3, 300 + 16 - 1 = 315.
            bestOf[name] = 100 * c + kRoundsPerClient - 1;
        });
    }
    for (std::thread& client : clients) client.join();

    // A full run makes 8 × (1 + 16 × 9) = 1160 requests, so falling below 1000 means clients gave
    // up early.
    EXPECT_GE(requests.load(), 1000);
    EXPECT_EQ(wrongAnswers.load(), 0);
    httplib::Client client = board.Client();
    const auto health = client.Get("/v1/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    const json top = json::parse(client.Get("/v1/boards/Survival/top?count=100")->body);
    std::map<std::string, long long> held;
    for (const json& record : top["records"]) held[record["name"]] = record["score"];
    // Equality of the maps works both ways: no client's best is missing, and no forged or inflated
    // score got in.
    EXPECT_EQ(held, bestOf);
}

}  // namespace
}  // namespace board
