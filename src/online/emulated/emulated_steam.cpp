/*
 * Emulates the Steam client's call results and callbacks over the board store. SteamAPI_Init must
 * succeed first: it brings in the local player and lets SteamAPI_RunCallbacks deliver answers. A
 * leaderboard call returns a number at once; the game ties a handler to it with SetCallResult, and
 * Complete runs that handler when the answer is delivered. Downloads leave their entries here
 * under a handle, to be read one by one afterwards. Achievements are gathered in memory by
 * SetAchievement and go to the store with StoreStats.
 */
#include "online/emulated/emulated_steam.h"

#include <algorithm>

namespace {

std::vector<LeaderboardEntry_t> EntriesOf(const std::vector<StoredRecord>& records) {
    std::vector<LeaderboardEntry_t> entries;
    entries.reserve(records.size());
    for (const StoredRecord& record : records) {
        // The value narrows to Steam's 32-bit score. The last two fields, the details count and
        // the attached content, are zero.
        entries.push_back({record.player.steamId, record.rank, static_cast<int32_t>(record.value), 0, 0});
    }
    return entries;
}

// What a download answers with: the board, and its records in the order Steam gives them.
struct Downloaded {
    SteamLeaderboard_t leaderboard;
    std::vector<StoredRecord> records;
};

}  // namespace

EmulatedSteam::EmulatedSteam(StoreWorker& worker, const ServiceFaults& faults, ServiceClock clock,
                             std::string localName, uint32_t appId)
    : EmulatedService(worker, faults, std::move(clock), kLatency),
      localName(std::move(localName)),
      appId(appId),
      localProfile(std::make_shared<StoredPlayer>()) {
    // The member is named with this-> because the parameter of the same name has already been
    // moved from. The job owns a share of the profile, so its target stays valid even if this
    // object goes first.
    localRead = worker.Post([profile = localProfile, name = this->localName](BoardStore& store) {
        *profile = store.LocalPlayer(name);
    });
}

// Nothing returned means the library loaded; a string is the loader's error text.
std::optional<std::string> EmulatedSteam::LoadClientLibrary() {
    if (!faults.Fails("SteamClientLibrary")) return std::nullopt;
    return "libsteam_api.so: cannot open shared object file: No such file or directory";
}

bool EmulatedSteam::SteamAPI_Init() {
    if (faults.Fails("SteamAPI_Init")) return false;
    // The worker writes localProfile, so it may be read only after this wait. From here on the
    // code uses the copy in local and needs no further waiting.
    localRead.wait();
    local = *localProfile;
    started = true;
    return true;
}

void EmulatedSteam::SteamAPI_RunCallbacks() {
    // Answers stay queued before a successful init and after a shutdown.
    if (started) DeliverAnswers();
}

void EmulatedSteam::SteamAPI_Shutdown() {
    started = false;
    // Calls still under way lose their handlers here. If Steam is started again and their answers
    // then come in, Complete finds no handler and drops them.
    callResults.clear();
    statsReceived.clear();
    statsStored.clear();
}

// Names other than the user's own are known only once a download has brought a record of that
// player.
std::string EmulatedSteam::GetFriendPersonaName(CSteamID user) {
    if (user == local.steamId) return local.name;
    const auto known = personaNames.find(user);
    return known == personaNames.end() ? "[unknown]" : known->second;
}

void EmulatedSteam::Warn(const std::string& text) {
    // Severity 1 is a warning in Steam's hook, 0 a plain message.
    if (warningHook) warningHook(1, text.c_str());
}

template <class Result>
SteamAPICall_t EmulatedSteam::Call(std::string_view operation, std::function<Result(BoardStore&)> query) {
    // The number is returned before the answer can be delivered, which leaves the caller time to
    // set its handler before the next SteamAPI_RunCallbacks. A failed operation completes with a
    // default result and the I/O failure flag set.
    const SteamAPICall_t call = nextCall++;
    Ask<Result>(operation, std::move(query), [this, call](std::optional<Result> result) {
        Complete(call, result.value_or(Result{}), !result.has_value());
    });
    return call;
}

template <class Result>
void EmulatedSteam::Complete(SteamAPICall_t call, const Result& result, bool ioFailure) {
    const auto waiting = callResults.find(call);
    // A call without a handler is not an error: its result is dropped.
    if (waiting == callResults.end()) return;
    // The handler must have been set for this result type, or std::get throws. It is copied out
    // and its entry erased before it runs, so it fires once and may itself set handlers for new
    // calls.
    const auto handler = std::get<SteamCallResultHandler<Result>>(waiting->second);
    callResults.erase(waiting);
    handler(result, ioFailure);
}

SteamAPICall_t EmulatedSteam::FindOrCreateLeaderboard(const std::string& name, ELeaderboardSortMethod,
                                                      ELeaderboardDisplayType) {
    if (!started) return k_uAPICallInvalid;
    // The boards are made with the store: finding one never changes how it ranks.
    return Call<LeaderboardFindResult_t>(
        "FindOrCreateLeaderboard",
        [name, notFound = faults.Fails("FindOrCreateLeaderboard.NotFound")](BoardStore& store) {
            const std::optional<LeaderboardType> board = store.BoardNamed(name);
            // An unknown name is an answer, not an I/O failure: the call succeeds with handle 0
            // and the found flag at 0.
            if (!board || notFound) return LeaderboardFindResult_t{0, 0};
            return LeaderboardFindResult_t{kFirstBoardHandle + static_cast<SteamLeaderboard_t>(*board), 1};
        });
}

std::optional<LeaderboardType> EmulatedSteam::BoardOf(SteamLeaderboard_t leaderboard) {
    // Handles are the first board handle plus the board's number, so first + 3 is board 3. A
    // handle below the first makes this difference meaningless, which is why the next line tests
    // the handle itself before the result is used.
    const auto board = static_cast<LeaderboardType>(leaderboard - kFirstBoardHandle);
    if (leaderboard < kFirstBoardHandle || !IsBoard(board)) return std::nullopt;
    return board;
}

std::string EmulatedSteam::GetLeaderboardName(SteamLeaderboard_t leaderboard) {
    const std::optional<LeaderboardType> board = BoardOf(leaderboard);
    return board ? kLeaderboardNames[static_cast<std::size_t>(*board)] : "";
}

// A download for a board Steam does not know is refused at once, with a warning.
SteamAPICall_t EmulatedSteam::Download(SteamLeaderboard_t leaderboard,
                                       std::function<std::vector<StoredRecord>(BoardStore&)> records) {
    if (!started) return k_uAPICallInvalid;
    if (!BoardOf(leaderboard)) {
        Warn("SteamUserStats: leaderboard handle " + std::to_string(leaderboard) + " is invalid");
        return k_uAPICallInvalid;
    }
    // Takes its own number instead of going through Call, because the names and entries have to be
    // kept here before the handler sees the result.
    const SteamAPICall_t call = nextCall++;
    Ask<std::vector<StoredRecord>>("DownloadLeaderboardEntries", std::move(records),
                                   [this, call, leaderboard](std::optional<std::vector<StoredRecord>> found) {
                                       // A failed download still names its board, with no entries
                                       // handle and a count of zero.
                                       LeaderboardScoresDownloaded_t result{leaderboard, 0, 0};
                                       if (found) {
                                           for (const StoredRecord& record : *found) {
                                               // Recorded before the handler runs, so that it can
                                               // ask for the names of the players it has just
                                               // received.
                                               personaNames[record.player.steamId] = record.player.name;
                                           }
                                           // Every successful download gets a new handle, so a
                                           // later one does not overwrite entries that are still
                                           // being read.
                                           result.m_hSteamLeaderboardEntries = nextEntries++;
                                           result.m_cEntryCount = static_cast<int32_t>(found->size());
                                           downloaded[result.m_hSteamLeaderboardEntries] = EntriesOf(*found);
                                       }
                                       Complete(call, result, !found);
                                   });
    return call;
}

SteamAPICall_t EmulatedSteam::DownloadLeaderboardEntries(SteamLeaderboard_t leaderboard,
                                                         ELeaderboardDataRequest request, int rangeStart,
                                                         int rangeEnd) {
    const std::optional<LeaderboardType> board = BoardOf(leaderboard);
    const int64_t me = local.id;
    // The board may be empty here and is dereferenced in the job all the same: Download refuses an
    // unknown handle before the query is posted.
    return Download(leaderboard, [board, request, rangeStart, rangeEnd, me](BoardStore& store) {
        switch (request) {
            case k_ELeaderboardDataRequestGlobal:
                // Ranks start at 1, so a start of 0 or less is raised to it.
                return store.Ranks(*board, std::max(rangeStart, 1), rangeEnd);
            case k_ELeaderboardDataRequestGlobalAroundUser:
                // The range is relative to the user: -4 to 5 asks for four records above and five
                // below. A positive start or a negative end becomes 0, which leaves the user's own
                // record as that limit.
                return store.Around(*board, me, std::max(-rangeStart, 0), std::max(rangeEnd, 0));
            case k_ELeaderboardDataRequestFriends: {
                // The range is ignored for friends, and the user is counted among them.
                std::vector<int64_t> circle{me};
                for (const StoredPlayer& other : store.FriendsOf(me)) circle.push_back(other.id);
                return store.RecordsOf(*board, circle);
            }
            // Lists of users have their own call, so this request answers with no entries.
            case k_ELeaderboardDataRequestUsers:
                break;
        }
        return std::vector<StoredRecord>();
    });
}

SteamAPICall_t EmulatedSteam::DownloadLeaderboardEntriesForUsers(SteamLeaderboard_t leaderboard,
                                                                 const std::vector<CSteamID>& users) {
    const std::optional<LeaderboardType> board = BoardOf(leaderboard);
    return Download(leaderboard, [board, users](BoardStore& store) {
        std::vector<int64_t> players;
        for (const CSteamID user : users) {
            // Steam ids the store does not know are skipped, so fewer entries than users may come
            // back.
            if (const std::optional<StoredPlayer> player = store.PlayerWithSteamId(user)) players.push_back(player->id);
        }
        return store.RecordsOf(*board, players);
    });
}

bool EmulatedSteam::GetDownloadedLeaderboardEntry(SteamLeaderboardEntries_t entries, int index,
                                                  LeaderboardEntry_t& entry) {
    const auto found = downloaded.find(entries);
    // The negative index is refused before the cast, which would turn it into a huge position. On
    // false, entry is left as it was.
    if (found == downloaded.end() || index < 0 || index >= static_cast<int>(found->second.size())) return false;
    entry = found->second[static_cast<std::size_t>(index)];
    return true;
}

SteamAPICall_t EmulatedSteam::UploadLeaderboardScore(SteamLeaderboard_t leaderboard,
                                                     ELeaderboardUploadScoreMethod method, int32_t score) {
    const std::optional<LeaderboardType> board = BoardOf(leaderboard);
    if (!started || !board) return k_uAPICallInvalid;
    // A forced update replaces the score even with a worse one; the other methods keep the better.
    const KeepScore keep = method == k_ELeaderboardUploadScoreMethodForceUpdate ? KeepScore::Latest : KeepScore::Best;
    return Call<LeaderboardScoreUploaded_t>(
        "UploadLeaderboardScore", [board, keep, score, leaderboard, me = local.id](BoardStore& store) {
            // Read before the submit, which may move the player: this gives the previous rank, or
            // 0 for a first score.
            const std::optional<StoredRecord> before = store.RecordOf(*board, me);
            const bool changed = store.Submit(*board, me, score, keep);
            // Once submitted the player has a record, whether the new score or the kept one, so
            // the rank can be read straight away.
            const int32_t rank = store.RecordOf(*board, me)->rank;
            // The score reported is the one uploaded, even when a better one was kept; the changed
            // flag tells the two cases apart.
            return LeaderboardScoreUploaded_t{1, leaderboard, score, static_cast<uint8_t>(changed), rank,
                                              before ? before->rank : 0};
        });
}

bool EmulatedSteam::RequestCurrentStats() {
    if (!started || faults.Fails("RequestCurrentStats")) return false;
    Ask<std::set<std::string, std::less<>>>(
        "UserStatsReceived",
        [names = registeredAchievements, me = local.id](BoardStore& store) {
            std::set<std::string, std::less<>> unlocked;
            for (const std::string& name : names) {
                if (store.IsUnlocked(me, name)) unlocked.insert(name);
            }
            return unlocked;
        },
        [this](std::optional<std::set<std::string, std::less<>>> unlocked) {
            // A failed request leaves the achievements known so far in place; the handlers are
            // still told, with a failure result.
            if (unlocked) achieved = std::move(*unlocked);
            const UserStatsReceived_t received{appId, unlocked ? k_EResultOK : k_EResultFail, local.steamId};
            // Goes over a copy, so that a handler may register another or shut Steam down without
            // upsetting the loop.
            for (const auto& handler : std::vector(statsReceived)) handler(received);
        });
    return true;
}

bool EmulatedSteam::GetAchievement(const std::string& name, bool& isAchieved) {
    if (!registeredAchievements.contains(name)) return false;
    // An achievement counts as unlocked from SetAchievement on, before StoreStats has sent it.
    isAchieved = achieved.contains(name) || toStore.contains(name);
    return true;
}

std::string EmulatedSteam::GetAchievementDisplayAttribute(const std::string& name, const std::string& key) {
    if (!registeredAchievements.contains(name)) return "";
    // The display name is the achievement's own name; other keys give an empty string.
    return key == "name" ? name : "";
}

bool EmulatedSteam::SetAchievement(const std::string& name) {
    if (!started || !registeredAchievements.contains(name)) return false;
    // Held in memory until StoreStats; setting the same name twice has no further effect.
    toStore.insert(name);
    return true;
}

bool EmulatedSteam::StoreStats() {
    if (!started || faults.Fails("StoreStats")) return false;
    // The outcome is settled at the call and reported by the later callback. Invalid parameters
    // take precedence when both faults are set.
    const EResult answer = faults.Fails("UserStatsStored.InvalidParam") ? k_EResultInvalidParam
                           : faults.Fails("UserStatsStored.Fail")       ? k_EResultFail
                                                                        : k_EResultOK;
    // Values that fail to validate are dropped, as the real service drops them.
    std::set<std::string, std::less<>> storing;
    // Empties the pending set whatever the outcome. After a refusal the names are not tried again,
    // and GetAchievement reads them as locked unless they had been achieved earlier.
    storing.swap(toStore);
    if (answer != k_EResultOK) storing.clear();
    // Marked here without waiting for the worker, so GetAchievement does not fall back to false in
    // between.
    achieved.insert(storing.begin(), storing.end());
    Ask<bool>(
        "StoreStats",
        [storing, me = local.id](BoardStore& store) {
            for (const std::string& name : storing) store.Unlock(me, name);
            return true;
        },
        [this, answer](std::optional<bool>) {
            const UserStatsStored_t stored{appId, answer};
            for (const auto& handler : std::vector(statsStored)) handler(stored);
        });
    return true;
}

bool EmulatedSteam::ResetAllStats(bool achievementsToo) {
    if (!started) return false;
    // The local view is cleared at once, while the store is reset when the worker gets to it.
    if (achievementsToo) achieved.clear();
    Tell("ResetAllStats", [me = local.id, achievementsToo](BoardStore& store) { store.ResetStats(me, achievementsToo); });
    return true;
}

void EmulatedSteam::SetCallResult(SteamAPICall_t call, SteamCallResultHandler<LeaderboardFindResult_t> handler) {
    // An invalid call gets no answer, so keeping a handler for it would be pointless. Setting a
    // second handler for the same call replaces the first.
    if (call != k_uAPICallInvalid) callResults[call] = std::move(handler);
}

void EmulatedSteam::SetCallResult(SteamAPICall_t call,
                                  SteamCallResultHandler<LeaderboardScoresDownloaded_t> handler) {
    if (call != k_uAPICallInvalid) callResults[call] = std::move(handler);
}

void EmulatedSteam::SetCallResult(SteamAPICall_t call, SteamCallResultHandler<LeaderboardScoreUploaded_t> handler) {
    if (call != k_uAPICallInvalid) callResults[call] = std::move(handler);
}

void EmulatedSteam::RegisterCallback(std::function<void(const UserStatsReceived_t&)> handler) {
    // Handlers add up and run in the order registered, until SteamAPI_Shutdown clears them; after
    // a restart they have to be registered again.
    statsReceived.push_back(std::move(handler));
}

void EmulatedSteam::RegisterCallback(std::function<void(const UserStatsStored_t&)> handler) {
    statsStored.push_back(std::move(handler));
}
