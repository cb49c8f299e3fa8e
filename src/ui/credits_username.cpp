/*
 * Fills the credits label with the player's leaderboard name, or blanks it when there is no
 * leaderboards manager or the stored name is empty.
 */
#include "ui/credits_username.h"

#include "engine/render/text_label.h"
#include "online/leaderboards_manager.h"

void CreditsUsername::OnEnable() {
    LeaderboardsManager* leaderboards = game().leaderboardsManager;
    const bool signedIn = leaderboards && !game().leaderboards.MyUserName.empty();
    engine::SetText(playersName, signedIn ? leaderboards->GetMyUserName() : std::string());
}
