#include "board/player_token.h"

#include <gtest/gtest.h>

namespace board {
namespace {

TEST(PlayerToken, IssuedTokensAreFreshAndOnlyTheirOwnSecretMatches) {
    const PlayerToken first = PlayerToken::Issue(7);
    const PlayerToken second = PlayerToken::Issue(7);
    EXPECT_NE(first.secret, second.secret);
    EXPECT_EQ(PlayerToken::Parse(first.Text())->secret, first.secret);

    const StoredToken stored = StoredToken::Of(first.secret);
    EXPECT_TRUE(stored.Matches(first.secret));
    EXPECT_FALSE(stored.Matches(second.secret));
    // Salted: the same secret stored twice leaves two different hashes.
    EXPECT_NE(StoredToken::Of(first.secret).hash, stored.hash);
}

}  // namespace
}  // namespace board
