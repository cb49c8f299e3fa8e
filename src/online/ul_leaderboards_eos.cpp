/*
 * Serves leaderboard requests from Epic Online Services. Init starts a routine that polls the
 * shared login state in `game.eos`, then fetches the two interface handles and reports ready.
 * GetScore notes what was asked and starts one rank query, the same for each kind of request; when
 * it completes, RecordsFor picks the wanted rows out of the result by index or by user id. Scores
 * go the other way as statistics, through the Epic component, and their outcome is only logged.
 * Queries need the handles, so they belong after the ready call.
 */
#include "online/ul_leaderboards_eos.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "game/game_context.h"
#include "online/eos_sdk_component.h"
#include "online/pc_platform_manager.h"

namespace {

std::string Describe(const EOS_Stats_IngestStatCompleteCallbackInfo& data) {
    return std::string("{ ResultCode = ") + EOS_EResult_ToString(data.ResultCode) + ", LocalUserId = " +
           data.LocalUserId + ", TargetUserId = " + data.TargetUserId + " }";
}

}  // namespace

ULLeaderboards_EOS::ULLeaderboards_EOS(GameContext& game, EosSdkPort* port) : game(game), port(port) {}

void ULLeaderboards_EOS::Init(OnInitDelegate onInit, const std::any&) {
    std::ranges::copy(kLeaderboardNames, mLeaderboardNames.begin());
    engine::Log::Info("UL: Leaderboards_EOS::Init() running...");
    EOSSDKComponent* host = PCPlatformManager::GetEOSDKComp(game);
    if (!host || !port) {
        engine::Log::Info("UL: Leaderboards_EOS: no Epic component to sign in through");
        return;
    }
    // The routine runs on the component, which may outlive this object, so it gets a weak
    // reference to `alive` to find out.
    host->StartRoutine(WaitForSignIn(std::move(onInit), alive));
}

engine::Routine ULLeaderboards_EOS::WaitForSignIn(OnInitDelegate onInit, std::weak_ptr<const bool> owner) {
    for (;;) {
        // Checked after every wait and before any member is touched: once this object is destroyed
        // the lock fails, and reading `game` would be reading freed memory.
        if (!owner.lock()) co_return;
        if (game.eos.sLoggedInAndInitialized) break;
        engine::Log::Info("UL: Leaderboards_EOS::IsInitialized() is false waiting 2 seconds...");
        // There is no limit on the tries. A login that takes 5 seconds is noticed at the check
        // after about 6.
        co_await engine::Seconds(kSignInPoll);
    }
    engine::Log::Info("UL: Leaderboards_EOS::IsInitialized() is now true!");
    // Both handles are fetched before the flag is set and `onInit` is called, so the delegate may
    // ask for scores straight away.
    mLeaderboardInterface = port->EOS_Platform_GetLeaderboardsInterface(game.eos.s_PlatformInterface);
    engine::Log::Info("UL: Leaderboards_EOS::Init() setting interface");
    mStatsInterface = port->EOS_Platform_GetStatsInterface(game.eos.s_PlatformInterface);
    isInitialized = true;
    if (onInit) onInit();
}

// The login alone is not enough: until the routine's next check, the handles are still unset.
bool ULLeaderboards_EOS::IsInitialized() { return game.eos.sLoggedInAndInitialized && isInitialized; }

std::string ULLeaderboards_EOS::GetMyUserName() { return game.eos.sUserName; }

// This is the Epic account id. Rank queries and the test for the user's own record use the product
// user id instead, so the two must not be swapped.
std::string ULLeaderboards_EOS::GetMyUserId() { return GetEpicId(); }

std::string ULLeaderboards_EOS::GetEpicId() const { return game.eos.sLocalUserId; }

std::string ULLeaderboards_EOS::GetProductId() const { return game.eos.sProductUserId; }

std::string ULLeaderboards_EOS::GetStatName(LeaderboardType lType) {
    if (lType == LeaderboardType::Survival) return "TopSurvivalScore";
    if (!IsBoard(lType)) return "";
    // Two digits at least: value 3 gives "BestChallenge03Score". Even the longest int takes 13 +
    // 11 + 5 characters, which fits with the terminator.
    char name[32];
    std::snprintf(name, sizeof name, "BestChallenge%02dScore", static_cast<int>(lType));
    return name;
}

void ULLeaderboards_EOS::GetScore(LeaderboardType lType, RequestType request,
                                  OnScoresRetrievedDelegate scoreRetrieved, int count) {
    // The completion callback reads these three members back, so they are set before the query
    // starts. A newer request overwrites all of them.
    mCount = count;
    mRequestType = request;
    mScoreRetrieved = std::move(scoreRetrieved);
    if (!IsBoard(lType)) return;
    port->EOS_Leaderboards_QueryLeaderboardRanks(
        mLeaderboardInterface, mLeaderboardNames[static_cast<std::size_t>(lType)], GetProductId(),
        guard.Guard([this](const EOS_Leaderboards_OnQueryLeaderboardRanksCompleteCallbackInfo& data) {
            OnQueryLeaderboardRanksCompleteCallback(data);
        }));
}

void ULLeaderboards_EOS::OnQueryLeaderboardRanksCompleteCallback(
    const EOS_Leaderboards_OnQueryLeaderboardRanksCompleteCallbackInfo& data) {
    if (data.ResultCode != EOS_EResult::EOS_Success) {
        // On failure the result code's name becomes the error message; a successful query that
        // yields no records also answers false, but with an empty message.
        if (mScoreRetrieved) mScoreRetrieved(false, {}, EOS_EResult_ToString(data.ResultCode));
        return;
    }
    std::vector<ScoreData> records;
    for (const EOS_Leaderboards_LeaderboardRecord& record : RecordsFor(mRequestType, mCount)) {
        records.push_back(CreateScoreData(record, ""));
    }
    if (mScoreRetrieved) mScoreRetrieved(!records.empty(), records, "");
}

// A user without a record answers as nothing found: a window needs the user's place.
std::vector<EOS_Leaderboards_LeaderboardRecord> ULLeaderboards_EOS::RecordsFor(RequestType request, int count) {
    const int64_t n = port->EOS_Leaderboards_GetLeaderboardRecordCount(mLeaderboardInterface);
    if (n == 0) return {};
    switch (request) {
        case RequestType::MyScore: {
            std::optional<EOS_Leaderboards_LeaderboardRecord> own = GetRecordById(GetProductId());
            if (own) return {*own};
            return {};
        }
        case RequestType::OrvoScore:
            return {};
        // Keeps the window full by sliding it at either end. With 100 records and a count of 10,
        // rank 20 gives start 14 and end 23; rank 3 gives start -3, so rows 0 to 9 are taken; rank
        // 98 gives end 101, so rows 90 to 99 are taken.
        case RequestType::ScoreAroundUser: {
            // A board shorter than the window is returned whole, without looking up the user's
            // place.
            if (n < count) return GetRecordsByIndex(0, n - 1);
            const std::optional<EOS_Leaderboards_LeaderboardRecord> own = GetRecordById(GetProductId());
            if (!own) return {};
            // Any rank the service reports, in a width where it cannot overflow.
            const int64_t start = int64_t{own->Rank} - 1 - count / 2;
            if (start < 0) return GetRecordsByIndex(0, int64_t{count} - 1);
            const int64_t end = start + count - 1;
            if (end >= n) return GetRecordsByIndex(n - count, n - 1);
            return GetRecordsByIndex(start, end);
        }
        case RequestType::TopScores:
            // The end is inclusive: 7 records and a count of 10 give rows 0 to 6.
            return GetRecordsByIndex(0, std::min<int64_t>(n, count) - 1);
        // Looks up each person separately, leaving out those without a record, and ignores
        // `count`. The lookups follow the order of the friends list, so the sort is what puts the
        // user and friends in rank order.
        case RequestType::FriendsScores: {
            std::vector<EOS_Leaderboards_LeaderboardRecord> circle;
            if (std::optional<EOS_Leaderboards_LeaderboardRecord> own = GetRecordById(GetProductId())) circle.push_back(*own);
            for (const std::string& friendId : game.eos.sFriendsProductIds) {
                if (std::optional<EOS_Leaderboards_LeaderboardRecord> theirs = GetRecordById(friendId)) {
                    circle.push_back(*theirs);
                }
            }
            std::ranges::sort(circle, {}, &EOS_Leaderboards_LeaderboardRecord::Rank);
            return circle;
        }
    }
    return {};
}

std::optional<EOS_Leaderboards_LeaderboardRecord> ULLeaderboards_EOS::GetRecordById(const std::string& id) {
    EOS_Leaderboards_LeaderboardRecord record;
    // An empty id counts as no record, and the service is not asked.
    if (id.empty() ||
        port->EOS_Leaderboards_CopyLeaderboardRecordByUserId(mLeaderboardInterface, id, record) != EOS_EResult::EOS_Success) {
        return std::nullopt;
    }
    return record;
}

std::vector<EOS_Leaderboards_LeaderboardRecord> ULLeaderboards_EOS::GetRecordsByIndex(int64_t start, int64_t end) {
    std::vector<EOS_Leaderboards_LeaderboardRecord> records;
    // Both ends are included, and an end below the start gives an empty list. The 64-bit index
    // lets the loop finish even when `end` is 2^32 - 1, where a 32-bit one would wrap to 0.
    for (int64_t index = std::max<int64_t>(start, 0); index <= end; ++index) {
        EOS_Leaderboards_LeaderboardRecord record;
        if (port->EOS_Leaderboards_CopyLeaderboardRecordByIndex(mLeaderboardInterface, static_cast<uint32_t>(index),
                                                                record) == EOS_EResult::EOS_Success) {
            records.push_back(std::move(record));
        }
    }
    return records;
}

ScoreData ULLeaderboards_EOS::CreateScoreData(const std::any& rawData, const std::string&) {
    const auto& record = std::any_cast<const EOS_Leaderboards_LeaderboardRecord&>(rawData);
    return {static_cast<int32_t>(record.Rank), record.UserDisplayName, record.Score, record.UserId == GetProductId()};
}

// The score is posted under the statistic's name, not the board's id. Without the Epic component
// it is dropped silently.
void ULLeaderboards_EOS::UploadScore(LeaderboardType lType, int score) {
    EOSSDKComponent* component = PCPlatformManager::GetEOSDKComp(game);
    if (!component) return;
    component->UpdateStat(GetStatName(lType), score, guard.Guard([this](const EOS_Stats_IngestStatCompleteCallbackInfo& data) {
        OnIngestStatCompleteCallback(data);
    }));
}

// The result goes to the log alone; a failed upload is neither retried nor reported to the game.
void ULLeaderboards_EOS::OnIngestStatCompleteCallback(const EOS_Stats_IngestStatCompleteCallbackInfo& data) {
    engine::Log::Info("UL: OnIngestStatCompleteCallback() data -- " + Describe(data));
    engine::Log::Info(std::string("UL: OnIngestStatCompleteCallback() Result code-- ") +
                      EOS_EResult_ToString(data.ResultCode));
}
