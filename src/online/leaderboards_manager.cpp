/*
 * Turns score requests into back-end calls and their answers into rows on the leaderboard screen.
 * GetScores picks a page, starts a timeout and waits; the answer reaches OnGlobalScoresRetrieved
 * and then ProcessScores, which fills the rows and lets the screen transition go on. Friends'
 * scores take a separate path through GetFriendsScores into friendsScores, and ProcessScores draws
 * the friend rows from whatever that list last held. Awake has to make the back end before
 * InitializeLeaderboards can sign in. The board and its unit follow the menu's playingSurvival
 * flag at the time of each call.
 */
#include "online/leaderboards_manager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "audio/audio_manager.h"
#include "engine/core/game_object.h"
#include "engine/render/text_label.h"
#include "online/board_units.h"
#include "online/leaderboard_back_end.h"
#include "online/leaderboard_entry.h"
#include "ui/menus_manager.h"

namespace {

// Board values from here on are not shown as a page around the user: the top is.
constexpr int kAroundUserLimit = 999999;
constexpr float kInitRetryDelay = 5.0f;
// Above and below the user in the friends list shown.
constexpr int kFriendsAbove = 5;
constexpr int kFriendsBelow = 4;

}  // namespace

void LeaderboardsManager::Awake() {
    game().leaderboardsManager = this;
    mLeaderboardAPI = MakeLeaderboardBackEnd(game());
}

void LeaderboardsManager::OnDestroy() {
    // Clears the shared pointer only while it still names this object, so a manager that has since
    // taken the place stays registered.
    if (game().leaderboardsManager == this) game().leaderboardsManager = nullptr;
}

// A null back end counts as not ready, so code past this check may use mLeaderboardAPI without
// testing it.
bool LeaderboardsManager::IsReady() const { return mLeaderboardAPI && mLeaderboardAPI->IsInitialized(); }

void LeaderboardsManager::InitializeLeaderboards() {
    if (hasStartInitialization) return;
    // Set before the call and not reset here, so later calls do nothing even after a failed
    // sign-in.
    hasStartInitialization = true;
    if (mLeaderboardAPI) mLeaderboardAPI->Init([this] { OnInit(); }, {});
}

void LeaderboardsManager::OnInit() {
    if (IsReady()) {
        LeaderboardsState& shared = game().leaderboards;
        shared.MyUserName = mLeaderboardAPI->GetMyUserName();
        shared.MyUserId = mLeaderboardAPI->GetMyUserId();
        engine::SetText(userIdText, "id: " + shared.MyUserId);
        HideRows();
        shared.OrvoScore = manualOrvoScore;
        return;
    }
    // One more try a little later; a second failure is final.
    if (!hasRetriedInit) {
        hasRetriedInit = true;
        // Runs OnInit again rather than Init: the second pass only looks whether the back end has
        // become ready in the meantime.
        Invoke("OnInit", &LeaderboardsManager::OnInit, kInitRetryDelay);
    }
}

std::string LeaderboardsManager::GetMyUserName() { return IsReady() ? mLeaderboardAPI->GetMyUserName() : std::string(); }

LeaderboardType LeaderboardsManager::GetCurrentMode() const {
    if (game().menu.playingSurvival) return LeaderboardType::Survival;
    return static_cast<LeaderboardType>(game().save.currentChallenge);
}

// A challenge never won holds 999999 s, far beyond the limit: it is neither posted nor used for
// a page around the user.
bool LeaderboardsManager::WriteScore(int& score) const {
    if (game().menu.playingSurvival) {
        score = BoardUnits::FromDistance(game().save.furthestDistanceTravelled);
    } else {
        const int challenge = game().save.currentChallenge;
        const bool known = challenge >= 1 && challenge <= kChallengeCount;
        // Challenge numbers start at 1 and the array at 0, so challenge 1 reads element 0. A
        // number outside 1 to kChallengeCount counts as never won instead of reading past the
        // array.
        score = BoardUnits::FromSeconds(known ? game().save.bestChallengeTimes[challenge - 1] : kNeverWon);
    }
    // The score is written even when the answer is false. ReadScore takes challenge units as
    // thousandths, so the limit there lies just under 1000 seconds.
    return score < kAroundUserLimit;
}

float LeaderboardsManager::ReadScore(int score) const {
    if (game().menu.playingSurvival) return static_cast<float>(score);
    return static_cast<float>(score) / 1000.0f;
}

void LeaderboardsManager::UpdateLeaderboards() {
    if (!IsReady()) return;
    int score = 0;
    const bool belowLimit = WriteScore(score);
    // Survival scores are posted whatever their size; the limit holds back only challenge times.
    if (game().menu.playingSurvival || belowLimit) mLeaderboardAPI->UploadScore(GetCurrentMode(), score);
}

bool LeaderboardsManager::GetScores() {
    const bool switchBuild = game().menu.platform_switch;
    // With the Switch flag the request goes out even before the back end is ready; elsewhere
    // sign-in must have finished.
    if (IsReady() || (switchBuild && mLeaderboardAPI)) {
        int score = 0;
        const RequestType request = WriteScore(score) ? RequestType::ScoreAroundUser : RequestType::TopScores;
        mLeaderboardAPI->GetScore(
            GetCurrentMode(), request,
            [this](bool success, const std::vector<ScoreData>& data, const std::string& error) {
                OnGlobalScoresRetrieved(success, data, error);
            },
            static_cast<int>(globalEntries.size()));
        StartDataTimeout();
        engine::SetShown(errorScreen, false);
    } else {
        // No request was made, so no answer will come to resume the transition; it is resumed
        // here.
        engine::SetShown(errorScreen, true);
        game().transition.resumeTransition = true;
    }
    activateLeaderboards = true;
    return switchBuild ? IsReady() : true;
}

void LeaderboardsManager::StartDataTimeout() {
    fetchingData = true;
    // Stops the wait of an earlier request, so that it cannot raise the error screen while this
    // one is still within its time.
    StopAllRoutines();
    StartRoutine(FetchDataTimeout());
}

engine::Routine LeaderboardsManager::FetchDataTimeout() {
    co_await engine::Seconds(timeout);
    // An answer, good or bad, clears fetchingData, and the wait then ends without touching the
    // screen.
    if (!fetchingData) co_return;
    engine::SetShown(errorScreen, true);
    game().transition.resumeTransition = true;
}

void LeaderboardsManager::OnGlobalScoresRetrieved(bool success, const std::vector<ScoreData>& scoreData,
                                                  const std::string&) {
    fetchingData = false;
    if (!success) {
        OnLeaderboadGetFailed();
        return;
    }
    globalScoreData = scoreData;
    ProcessScores();
}

void LeaderboardsManager::OnLeaderboadGetFailed() {
    PlaySound(game(), &AudioManager::PlayNegativeSound);
    game().transition.resumeTransition = true;
}

void LeaderboardsManager::ProcessScores() {
    // Turned off first so that a shorter page leaves no rows of the last one: with ten rows and
    // four scores, only the first four are filled.
    HideRows();
    for (std::size_t i = 0; i < globalScoreData.size() && i < globalEntries.size(); ++i) {
        if (LeaderboardEntry* row = globalEntries[i].Get()) row->SetData(globalScoreData[i]);
    }
    const std::vector<ScoreData> friends = GetFriendScoresAroundUser();
    for (std::size_t i = 0; i < friends.size() && i < friendEntries.size(); ++i) {
        if (LeaderboardEntry* row = friendEntries[i].Get()) row->SetData(friends[i]);
    }
    if (game().menusManager) game().menusManager->SwitchToLeaderboards();
    game().transition.resumeTransition = true;
}

// Five above the user, the user, four below. A list without the user shows its first ten: the
// user, not among them, stands below them all.
std::vector<ScoreData> LeaderboardsManager::GetFriendScoresAroundUser() const {
    const auto count = static_cast<std::ptrdiff_t>(friendsScores.size());
    const auto user = std::ranges::find_if(friendsScores, &ScoreData::isLocalUser);
    std::ptrdiff_t first = 0;
    std::ptrdiff_t end = std::min<std::ptrdiff_t>(count, kFriendsAbove + 1 + kFriendsBelow);
    if (user != friendsScores.end()) {
        // With 20 friends and the user at index 8 this gives 3 up to but not including 13, ten
        // rows. At index 2 it gives 0 to 7: the part cut off above is not made up below. Signed
        // arithmetic lets the subtraction go below zero before it is clamped.
        const std::ptrdiff_t at = user - friendsScores.begin();
        first = std::max<std::ptrdiff_t>(0, at - kFriendsAbove);
        end = std::min<std::ptrdiff_t>(count, at + kFriendsBelow + 1);
    }
    return {friendsScores.begin() + first, friendsScores.begin() + end};
}

// Asked at every survival round's start, at most once per cooldown unless `ignoreTimer` (a new
// best, or the first round) says the marks may have changed; in between, the last answer serves.
// A challenge asks nothing: it shows no marks.
void LeaderboardsManager::GetFriendsScores(bool ignoreTimer, OnScoresRetrievedDelegate onScoreRetrieved) {
    if (!onScoreRetrieved) return;
    if (!IsReady()) {
        onScoreRetrieved(false, {}, "");
        return;
    }
    const auto now = static_cast<float>(time().unscaledTime);
    // A negative lastSavedTime means no query yet. With a query at 100 s and the default 600 s, a
    // call at 650 s gets the kept list and one at 700 s asks again.
    const bool due = ignoreTimer || lastSavedTime < 0 || now - lastSavedTime >= updateFriendsCooldown;
    if (!due) {
        onScoreRetrieved(true, friendsScores, "");
        return;
    }
    lastSavedTime = now;
    mFriendScoresRetrieved = std::move(onScoreRetrieved);
    AskForFriends();
}

void LeaderboardsManager::AskForFriends() {
    mLeaderboardAPI->GetScore(
        LeaderboardType::Survival, RequestType::FriendsScores,
        [this](bool success, const std::vector<ScoreData>& data, const std::string& error) {
            OnRetrievedFriendScores(success, data, error);
        },
        static_cast<int>(friendEntries.size()));
}

void LeaderboardsManager::OnFriendsScoresRetrieved(bool success, const std::vector<ScoreData>& scoreData,
                                                   const std::string& errorMsg) {
    fetchingData = false;
    if (!success) {
        OnLeaderboadGetFailed();
        return;
    }
    mFriendScoresRetrieved = nullptr;
    OnRetrievedFriendScores(success, scoreData, errorMsg);
    ProcessScores();
}

void LeaderboardsManager::OnRetrievedFriendScores(bool success, const std::vector<ScoreData>& scoreData,
                                                  const std::string&) {
    fetchingData = false;
    // The old list is dropped even on failure, so the caller then gets an empty list rather than
    // old marks.
    friendsScores.clear();
    if (success) friendsScores = scoreData;
    if (mFriendScoresRetrieved) mFriendScoresRetrieved(true, friendsScores, "");
}

engine::GameObject* LeaderboardsManager::Screen() const {
    const auto& children = gameObject().Children();
    return children.empty() ? nullptr : children.front();
}

void LeaderboardsManager::ActivateLeaderboards() {
    // GetScores sets the flag and it is used up here, so one request shows the screen once.
    if (!activateLeaderboards) return;
    if (engine::GameObject* screen = Screen()) screen->SetActive(true);
    activateLeaderboards = false;
}

void LeaderboardsManager::HideRows() {
    // Pointers, because an initializer list of the vectors themselves would copy them.
    for (const std::vector<Row>* rows : {&globalEntries, &friendEntries}) {
        for (const Row& row : *rows) {
            if (LeaderboardEntry* entry = row.Get()) entry->TurnOff();
        }
    }
}

void LeaderboardsManager::OnExitLeaderboardScreen() {
    HideRows();
    if (engine::GameObject* screen = Screen()) screen->SetActive(false);
}

nlohmann::json LeaderboardsManager::DumpScreen() const {
    const auto rows = [](const std::vector<Row>& entries) {
        nlohmann::json shown = nlohmann::json::array();
        for (const Row& row : entries) {
            const LeaderboardEntry* entry = row.Get();
            // Rows turned off are left out, so the array may be shorter than the entry list.
            if (!entry || !entry->gameObject().ActiveSelf()) continue;
            shown.push_back({{"rank", entry->mRank->text},
                             {"name", entry->mUser->text},
                             {"score", entry->mScore->text},
                             {"own", entry->mHighlight && entry->mHighlight->ActiveSelf()}});
        }
        return shown;
    };
    const engine::GameObject* error = errorScreen.Get();
    return {{"globalRows", rows(globalEntries)},
            {"friendRows", rows(friendEntries)},
            {"errorScreen", error && error->ActiveSelf()},
            {"fetchingData", fetchingData}};
}
