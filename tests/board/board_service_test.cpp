/*
 * Calls the board service directly, without HTTP, and checks the status and JSON body of its
 * answers. Time and log belong to the fixture: tests move the clock by hand and read back the
 * logged lines. Players have to register first, since Register returns the Authorization value
 * that the Submit helpers pass on. Each test starts from an empty database, where the first player
 * registered gets number 1.
 */
#include "board/board_service.h"

#include <gtest/gtest.h>

#include "engine/storage/base64.h"
#include "text_check.h"

namespace board {
namespace {

using nlohmann::json;

// A service over a database in memory, with a clock the test moves and the log kept.
class BoardServiceTest : public ::testing::Test {
protected:
    // Three submissions are few enough to use up in a short loop, and a hundred registrations are
    // more than these tests make, so name checks do not run into the limit.
    BoardLimits Limits() {
        BoardLimits limits;
        limits.submissionsPerMinute = 3;
        limits.registrationsPerMinute = 100;
        return limits;
    }

    // Returns the whole header value, scheme included, ready to pass to Submit. A refused
    // registration is reported as a test failure here, close to its cause.
    std::string Register(const std::string& name) {
        const BoardAnswer answer = service.Register("client", json{{"name", name}}.dump());
        EXPECT_EQ(answer.status, 201) << answer.body;
        return "Bearer " + answer.body.value("token", "");
    }

    // Takes the recording apart from the board and the score claimed, so that a test can make them
    // disagree.
    BoardAnswer Submit(const std::string& authorization, const std::string& board, long long score,
                       const std::vector<std::uint8_t>& recording) {
        return service.Submit(authorization,
                              json{{"board", board}, {"score", score}, {"recording", engine::EncodeBase64(recording)}}.dump());
    }
    BoardAnswer Submit(const std::string& authorization, const std::string& board, long long score) {
        // Makes a recording of the same board and score, so the claim agrees with it.
        return Submit(authorization, board, score, testing::TextCheck::Recording(board, score));
    }

    std::vector<std::string> Names(const BoardAnswer& page) {
        std::vector<std::string> names;
        for (const json& record : page.body["records"]) names.push_back(record["name"]);
        return names;
    }

    testing::TextCheck check;
    double now = 1000.0;
    std::vector<std::string> logged;
    // Declared last because its callbacks reach the clock and the log through this: both exist
    // before the service is built and outlive it.
    BoardService service{std::make_unique<BoardDatabase>(":memory:"), check, Limits(), [this] { return now; },
                         [this](const std::string& line) { logged.push_back(line); }};
};

TEST_F(BoardServiceTest, RegistrationChecksNamesAndRefusesDuplicatesInAnyCase) {
    Register("Ada_Lovelace-1");
    // "Al" is one character short of the minimum of three, and "Twenty-one characters" is 21 long
    // and also holds a space. The bytes \xc3\xa9 are one accented letter in UTF-8, outside the
    // letters allowed. Bob, the last, shows that the refusals before him do not block a good name.
    const struct {
        const char* name;
        int status;
    } cases[] = {
        {"ada_lovelace-1", 409}, {"ADA_LOVELACE-1", 409}, {"Al", 400},      {"Twenty-one characters", 400},
        {"Ada!", 400},           {" Ada", 400},           {"Ad\xc3\xa9", 400}, {"Bob", 201},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(service.Register("client", json{{"name", c.name}}.dump()).status, c.status) << c.name;
    }
    // The closing brace is missing, so the body is not valid JSON.
    EXPECT_EQ(service.Register("client", "{\"name\": \"Carol\"").status, 400);
}

TEST_F(BoardServiceTest, AValidSubmissionIsStoredAndRanked) {
    const std::string ada = Register("Ada");
    const std::string bob = Register("Bob");
    EXPECT_EQ(Submit(ada, "Survival", 1200).status, 200);
    const BoardAnswer stored = Submit(bob, "Survival", 3400);
    EXPECT_EQ(stored.status, 200);
    EXPECT_EQ(stored.body["stored"], true);
    EXPECT_EQ(stored.body["record"]["rank"], 1);
    // Only a better score replaces the held one; on a challenge board less time is better.
    EXPECT_EQ(Submit(bob, "Survival", 3000).body["stored"], false);
    EXPECT_EQ(Submit(ada, "Challenge03", 9000).status, 200);
    // This is Bob's third submission at the same clock time, the most the fixture's limit allows;
    // one more in this test would be answered with 429.
    EXPECT_EQ(Submit(bob, "Challenge03", 8000).status, 200);

    EXPECT_EQ(Names(service.Top("Survival", "")), (std::vector<std::string>{"Bob", "Ada"}));
    // The count is passed as text. A page of one holds the leader, here Bob, whose 8000 beats
    // Ada's 9000 because less is better.
    EXPECT_EQ(Names(service.Top("Challenge03", "1")), (std::vector<std::string>{"Bob"}));
    // Looked up as "ada", the record still shows the name as it was registered.
    EXPECT_EQ(service.Record("Survival", "ada").body["record"], (json{{"rank", 2}, {"name", "Ada"}, {"score", 1200}}));
    EXPECT_EQ(service.Around("Survival", "Ada", "20").body["total"], 2);
}

TEST_F(BoardServiceTest, RefusesWhatTheReplayDoesNotReach) {
    const std::string ada = Register("Ada");
    // The claimed score is above the recording's, the recording is of another board, or it
    // does not replay at all.
    const BoardAnswer higher = Submit(ada, "Survival", 5000, testing::TextCheck::Recording("Survival", 4000));
    EXPECT_EQ(higher.status, 422);
    EXPECT_EQ(higher.body["error"], "the replay reached 4000, not 5000");
    const BoardAnswer otherBoard = Submit(ada, "Survival", 4000, testing::TextCheck::Recording("Challenge01", 4000));
    EXPECT_EQ(otherBoard.status, 422);
    EXPECT_EQ(otherBoard.body["error"], "the recording is of board Challenge01, not Survival");
    // One byte that the check cannot replay. It is also Ada's third submission in the minute, so
    // it is still judged on its content and not turned away by the limit.
    EXPECT_EQ(Submit(ada, "Survival", 4000, {'x'}).status, 422);
    EXPECT_EQ(service.Top("Survival", "").body["total"], 0);
    // The log names the player by number and gives the status and the reason.
    EXPECT_EQ(logged.back(), "board: submission of player 1 refused (422): no replay");
}

TEST_F(BoardServiceTest, RefusesABadTokenWithoutTellingWhichPartIsWrong) {
    const std::string ada = Register("Ada");
    std::string otherSecret = ada;
    // Swaps the last character for one that is sure to differ: '0' becomes '1', and anything else
    // becomes '0'.
    otherSecret.back() = otherSecret.back() == '0' ? '1' : '0';
    // "Bearer " takes 7 characters and Ada's number one more, so the text from index 8 starts at
    // the dot. The result pairs player 2, whom nobody registered, with Ada's secret.
    const std::string otherPlayer = "Bearer 2" + ada.substr(8);
    // The last entry is Ada's real token without the "Bearer " in front. All four must get the
    // same answer, word for word.
    for (const std::string& authorization : {otherSecret, otherPlayer, std::string(), ada.substr(7)}) {
        const BoardAnswer answer = Submit(authorization, "Survival", 100);
        EXPECT_EQ(answer.status, 401) << authorization;
        EXPECT_EQ(answer.body["error"], "no valid token (Authorization: Bearer <token>)");
    }
    EXPECT_EQ(service.Top("Survival", "").body["total"], 0);
    // Neither the token given nor the one issued reaches the log.
    for (const std::string& line : logged) EXPECT_EQ(line.find(ada.substr(9)), std::string::npos) << line;
}

TEST_F(BoardServiceTest, LimitsSubmissionsPerPlayerInAnyMinute) {
    const std::string ada = Register("Ada");
    const std::string bob = Register("Bob");
    // Uses up the whole allowance of three at clock time 1000.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Submit(ada, "Survival", 100 + i).status, 200);
    // Refused ones count too, or a flood of bad recordings would cost a check each.
    EXPECT_EQ(Submit(ada, "Survival", 200).status, 429);
    // Each player has a separate count, so Ada's full minute does not hold Bob back.
    EXPECT_EQ(Submit(bob, "Survival", 300).status, 200);
    // At 1059 the three submissions made at 1000 still lie within the last minute.
    now += 59.0;
    EXPECT_EQ(Submit(ada, "Survival", 200).status, 429);
    // At 1060 they are exactly 60 seconds old and no longer count, so the window slides with the
    // clock.
    now += 1.0;
    EXPECT_EQ(Submit(ada, "Survival", 200).status, 200);
    EXPECT_EQ(service.Record("Survival", "Ada").body["record"]["score"], 200);
}

TEST_F(BoardServiceTest, LimitsRegistrationsPerAddress) {
    // Separate limits, since the fixture's hundred registrations would take far too many calls to
    // reach.
    BoardLimits limits;
    limits.registrationsPerMinute = 2;
    BoardService strict(std::make_unique<BoardDatabase>(":memory:"), check, limits, [this] { return now; },
                        [](const std::string&) {});
    EXPECT_EQ(strict.Register("10.0.0.1", R"({"name": "Ada"})").status, 201);
    // A refused name uses up the allowance as well: this is the second of two, so Bob from the
    // same address is turned away, while another address has its own count.
    EXPECT_EQ(strict.Register("10.0.0.1", R"({"name": "Al"})").status, 400);
    EXPECT_EQ(strict.Register("10.0.0.1", R"({"name": "Bob"})").status, 429);
    EXPECT_EQ(strict.Register("10.0.0.2", R"({"name": "Bob"})").status, 201);
}

TEST_F(BoardServiceTest, PagesRefuseUnknownBoardsPlayersAndCounts) {
    Register("Ada");
    EXPECT_EQ(service.Top("Nothing", "").status, 404);
    EXPECT_EQ(service.Around("Survival", "Nobody", "").status, 404);
    // Ada is registered but has no score here, which is answered with 404 just like an unknown
    // player.
    EXPECT_EQ(service.Record("Survival", "Ada").status, 404);
    // 0 and 101 lie just outside the range accepted, and "5x" shows that a number followed by
    // other text is refused, not cut short.
    for (const char* count : {"0", "101", "x", "5x", "-1"}) EXPECT_EQ(service.Top("Survival", count).status, 400) << count;
}

}  // namespace
}  // namespace board
