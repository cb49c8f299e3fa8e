/*
 * Runs the game's board client against a live server, then checks the command-line options that
 * give it an address and a name. Register returns the token that Submit needs, while Top and
 * Around are called without one. Failures arrive as a BoardServerError whose kind separates a
 * server that refused from one that could not be reached. A RunningBoard serves while it is in
 * scope, which the unreachable case makes use of.
 */
#include "online/board_server_client.h"

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "running_board.h"
#include "text_check.h"

namespace {

using board::testing::RunningBoard;
using board::testing::TextCheck;

TEST(BoardServerClient, RegistersPostsAndReadsPages) {
    // Declared ahead of the server that is built on it, so it is destroyed after it.
    const TextCheck check;
    RunningBoard running(check, board::BoardLimits{});
    BoardServerClient client(running.Url());
    const std::string ada = client.Register("Ada");
    const std::string bob = client.Register("Bob");
    const ServerSubmission posted = client.Submit(ada, "Survival", 109, TextCheck::Recording("Survival", 109));
    EXPECT_TRUE(posted.stored);
    EXPECT_EQ(posted.record, (ServerRecord{1, "Ada", 109}));
    client.Submit(bob, "Survival", 79, TextCheck::Recording("Survival", 79));
    EXPECT_EQ(client.Top("Survival", 10), (std::vector<ServerRecord>{{1, "Ada", 109}, {2, "Bob", 79}}));
    // A page of one around Bob holds only Bob, still with his rank on the whole board, 2.
    EXPECT_EQ(client.Around("Survival", "Bob", 1), (std::vector<ServerRecord>{{2, "Bob", 79}}));
}

TEST(BoardServerClient, FailuresSayWhatWentWrong) {
    const TextCheck check;
    RunningBoard running(check, board::BoardLimits{});
    BoardServerClient client(running.Url());
    const std::string ada = client.Register("Ada");
    // Turns a thrown BoardServerError into a value, so that its kind, status and text can be
    // checked one by one. An empty result means the call did not fail; an exception of another
    // type passes through and fails the test.
    const auto failure = [](const std::function<void()>& call) -> std::optional<BoardServerError> {
        try {
            call();
        } catch (const BoardServerError& error) {
            return error;
        }
        return std::nullopt;
    };
    // Differs from the registered "Ada" only in case, which is enough for a conflict.
    const std::optional<BoardServerError> taken = failure([&] { client.Register("ada"); });
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->kind, BoardServerError::Kind::Refused);
    EXPECT_EQ(taken->status, 409);
    EXPECT_NE(std::string(taken->what()).find("is taken"), std::string::npos) << taken->what();
    // The recording holds 109 and the claim is 110, so a single point too many is refused.
    const std::optional<BoardServerError> altered =
        failure([&] { client.Submit(ada, "Survival", 110, TextCheck::Recording("Survival", 109)); });
    ASSERT_TRUE(altered);
    EXPECT_EQ(altered->status, 422);
    // Nobody answers on a port just let go of.
    std::string gone;
    {
        // Lives just long enough to hand out its address; it is destroyed at the closing brace,
        // before the client below calls that address.
        RunningBoard closed(check, board::BoardLimits{});
        gone = closed.Url();
    }
    BoardServerClient nobody(gone);
    const std::optional<BoardServerError> unreachable = failure([&] { nobody.Top("Survival", 10); });
    ASSERT_TRUE(unreachable);
    EXPECT_EQ(unreachable->kind, BoardServerError::Kind::Unreachable);
    EXPECT_EQ(std::string(unreachable->what()).find(ada), std::string::npos);
}

TEST(BoardServerOptions, TakeAServersAddressAndADisplayName) {
    const auto parse = [](std::vector<const char*> arguments) {
        // The parser expects a program name at index 0, so the cases can leave it out.
        arguments.insert(arguments.begin(), "fwump");
        return app::ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
    };
    const auto parsed = parse({"--board-url", "http://127.0.0.1:8470", "--board-name", "Ada"});
    ASSERT_TRUE(parsed.options) << parsed.message;
    EXPECT_EQ(parsed.options->boardUrl, "http://127.0.0.1:8470");
    EXPECT_EQ(parsed.options->boardName, "Ada");
    // The rows cover a scheme other than http, a missing host, a port above 65535 and a name under
    // three characters. The last gives a name with no server, and the message has to point at
    // --board-url.
    const struct {
        std::vector<const char*> arguments;
        const char* says;
    } refused[] = {
        {{"--board-url", "https://example.org"}, "http://HOST"},
        {{"--board-url", "http://"}, "has no host name"},
        {{"--board-url", "http://host:99999"}, "is not from 1 to 65535"},
        {{"--board-url", "http://host", "--board-name", "A"}, "3 to 20 characters"},
        {{"--board-name", "Ada"}, "--board-url"},
    };
    for (const auto& c : refused) {
        const auto result = parse(c.arguments);
        EXPECT_FALSE(result.options) << c.says;
        EXPECT_EQ(result.exitCode, app::CommandLineResult::kUsageError);
        // Only a part of the message is given in each row, so it is searched for, not compared.
        EXPECT_NE(result.message.find(c.says), std::string::npos) << result.message;
    }
}

}  // namespace
