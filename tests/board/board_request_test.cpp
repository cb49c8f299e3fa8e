/*
 * Checks the functions that turn request text into typed values: submissions, registrations, board
 * names and bearer tokens. The JSON readers give either a request or an error that names what is
 * wrong, while the token reader gives just a token or nothing. They are called directly on
 * strings, with no server or database.
 */
#include "board/board_request.h"

#include <gtest/gtest.h>

namespace board {
namespace {

TEST(BoardRequest, ReadsASubmission) {
    // The text AAEC/w== decodes to the bytes 0, 1, 2 and 255; the two padding signs mean that the
    // last group holds a single byte.
    const auto read = ReadSubmission(R"({"board": "Challenge07", "score": 41250, "recording": "AAEC/w=="})");
    ASSERT_TRUE(read.request) << read.error;
    EXPECT_EQ(read.request->board, "Challenge07");
    EXPECT_EQ(read.request->score, 41250);
    EXPECT_EQ(read.request->recording, (std::vector<std::uint8_t>{0, 1, 2, 255}));
}

TEST(BoardRequest, RefusesMalformedBodiesNamingWhatIsWrong) {
    // Errors are compared whole, so the wording is part of what is fixed here. "AA=" fails because
    // base64 text comes in groups of four characters, and an empty recording gets the same error
    // as a malformed one.
    const struct {
        const char* body;
        const char* error;
    } cases[] = {
        {"", "body is not JSON"},
        {R"({"board": "Survival", )", "body is not JSON"},
        {"[1, 2]", "body is not a JSON object"},
        {R"({"board": "Survival", "score": 1})", "missing field 'recording'"},
        {R"({"board": "Survival", "score": 1, "recording": "AA==", "extra": 1})", "unknown field 'extra'"},
        {R"({"board": "Challenge13", "score": 1, "recording": "AA=="})", "'board' is not a board name"},
        {R"({"board": 0, "score": 1, "recording": "AA=="})", "'board' is not a board name"},
        {R"({"board": "Survival", "score": 1.5, "recording": "AA=="})", "'score' is not a whole number"},
        {R"({"board": "Survival", "score": "1", "recording": "AA=="})", "'score' is not a whole number"},
        {R"({"board": "Survival", "score": 1, "recording": "AA="})", "'recording' is not base64 text"},
        {R"({"board": "Survival", "score": 1, "recording": ""})", "'recording' is not base64 text"},
        {R"({"board": "Survival", "score": 1, "recording": 7})", "'recording' is not base64 text"},
    };
    for (const auto& c : cases) {
        const auto read = ReadSubmission(c.body);
        EXPECT_FALSE(read.request) << c.body;
        EXPECT_EQ(read.error, c.error) << c.body;
    }
    EXPECT_EQ(ReadRegistration(R"({"name": 3})").error, "'name' is not a string");
}

TEST(BoardRequest, BoardNamesFollowTheGamesBoards) {
    for (const char* name : {"Survival", "Challenge01", "Challenge12", "Daily-2027-01-01"}) {
        EXPECT_TRUE(IsBoardNameShape(name)) << name;
    }
    // Near misses of the accepted shapes: case matters, challenges run from 01 to 12 with two
    // digits, date parts keep their leading zero, and nothing may follow the date.
    for (const char* name : {"survival", "Challenge00", "Challenge13", "Challenge1", "Daily-2027-1-01", "Daily-",
                             "Daily-2027-01-01x", ""}) {
        EXPECT_FALSE(IsBoardNameShape(name)) << name;
    }
}

TEST(BoardRequest, ReadsOnlyBearerTokensOfTheRightShape) {
    const PlayerToken token = PlayerToken::Issue(42);
    const auto read = ReadBearerToken("Bearer " + token.Text());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->player, 42);
    EXPECT_EQ(read->secret, token.secret);
    // The token's text is "42." followed by the secret, so dropping three characters leaves the
    // secret alone.
    const std::string secret = token.Text().substr(3);
    // Each header strays from the shape in one place: a lower-case scheme, one character too many,
    // or a player number that is zero, zero-padded, negative or absent. The last one has no secret
    // at all.
    for (const std::string& header : {"bearer 42." + secret, "Bearer " + token.Text() + "0", "Bearer 0." + secret, "Bearer 042." + secret,
                                      "Bearer -1." + secret, "Bearer ." + secret, std::string("Bearer 42")}) {
        EXPECT_FALSE(ReadBearerToken(header)) << header;
    }
}

}  // namespace
}  // namespace board
