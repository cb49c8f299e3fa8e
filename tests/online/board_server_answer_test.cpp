/*
 * Feeds literal status codes and JSON bodies to the readers of BoardServerAnswer and checks what
 * comes back, without a server. A well-formed page becomes a list of ServerRecord, while a bad one
 * must throw a BoardServerError whose kind separates a refusal by the server from an answer that
 * cannot be used. One table takes the page reader through the bad cases, and registration and
 * submission get one bad body each.
 */
#include "online/board_server_answer.h"

#include <gtest/gtest.h>

namespace {

using Kind = BoardServerError::Kind;

TEST(BoardServerAnswer, ReadsAPageInRankOrder) {
    const auto page = BoardServerAnswer::ReadPage(
        200, R"({"board": "Survival", "total": 2, "records": [{"rank": 1, "name": "Ada", "score": 109},
                                                             {"rank": 2, "name": "Bob", "score": 79}]})");
    EXPECT_EQ(page, (std::vector<ServerRecord>{{1, "Ada", 109}, {2, "Bob", 79}}));
}

TEST(BoardServerAnswer, AnythingElseIsAnErrorNamingWhatWasWrong) {
    const std::string record = R"({"rank": 1, "name": "Ada", "score": 109})";
    // Makes 101 records, one more than a page may hold. They all carry rank 1, so the message
    // expected below also shows that the count is what gets reported.
    const std::string tooMany = [&] {
        std::string list;
        for (int i = 0; i < 101; ++i) list += (i ? "," : "") + record;
        return R"({"records": [)" + list + "]}";
    }();
    const struct {
        int status;
        std::string body;
        Kind kind;
        const char* says;
    } cases[] = {
        {422, R"({"error": "the replay reached 79, not 109"})", Kind::Refused, "refused (422): the replay reached 79"},
        {503, "<html>down</html>", Kind::Refused, "refused (503): no reason given"},
        {422, "{\"error\": \"a\\nb\\u0007c\"}", Kind::Refused, "a?b?c"},
        {302, "", Kind::BadAnswer, "has the status 302"},
        {200, "[1, 2]", Kind::BadAnswer, "is no JSON object"},
        {200, R"({"records": [{"rank": 1, "name": "Ada"}]})", Kind::BadAnswer, "has no 'score'"},
        {200, R"({"records": [{"rank": 0, "name": "Ada", "score": 1}]})", Kind::BadAnswer, "'rank' is below 1"},
        {200, R"({"records": [{"rank": 1, "name": "A\u0000b", "score": 1}]})", Kind::BadAnswer, "no display name"},
        {200, R"({"records": [{"rank": 1, "name": "Ada", "score": 18446744073709551615}]})", Kind::BadAnswer,
         "out of range"},
        {200, R"({"records": [{"rank": 2, "name": "Ada", "score": 1}, {"rank": 1, "name": "Bob", "score": 2}]})",
         Kind::BadAnswer, "not in rank order"},
        {200, tooMany, Kind::BadAnswer, "more than 100 records"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.substr(0, 80));
        try {
            BoardServerAnswer::ReadPage(c.status, c.body);
            // A return without an exception has to fail by itself, or the row would pass with
            // nothing checked.
            ADD_FAILURE() << "read as a page";
        } catch (const BoardServerError& error) {
            EXPECT_EQ(error.kind, c.kind);
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
    // The raw string leaves \n to the JSON parser, so the body is valid JSON but the token ends in
    // a line break.
    EXPECT_THROW(BoardServerAnswer::ReadRegistration(201, R"({"token": "1.0a\n"})"), BoardServerError);
    EXPECT_THROW(BoardServerAnswer::ReadSubmission(200, R"({"board": "Survival", "stored": 1})"), BoardServerError);
}

}  // namespace
