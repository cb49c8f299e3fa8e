/*
 * Answers the game's Google Play calls by posting queries to the board store and turning its
 * records into Google Play scores and profiles. Authenticate comes first: it fetches the local
 * player, whose id the page loads, score reports and unlocks then use. Jobs on the worker work
 * from values captured at the call, and their answers change the service's state during the
 * callback dispatch. Failed page and profile loads reach the caller as empty lists, while a
 * Leaderboard query also reports whether it succeeded.
 */
#include "online/emulated/emulated_google_play_games.h"

#include <algorithm>

namespace {

GooglePlayScore ScoreOf(const StoredRecord& record) {
    return {record.player.googlePlayId, record.rank, record.value};
}

std::vector<GooglePlayScore> ScoresOf(const std::vector<StoredRecord>& records) {
    std::vector<GooglePlayScore> scores;
    scores.reserve(records.size());
    std::ranges::transform(records, std::back_inserter(scores), ScoreOf);
    return scores;
}

// A page of `count` ranks with the user as near its middle as the board allows; the top page
// for a user with no score.
std::vector<StoredRecord> PlayerCentredPage(BoardStore& store, LeaderboardType board, int64_t player, int count) {
    // Asks for count - 1 records on both sides, so that either side alone can fill the page when
    // the user is at an end of the board.
    std::vector<StoredRecord> near = store.Around(board, player, count - 1, count - 1);
    // No records around the user means no score of their own.
    if (near.empty()) return store.Ranks(board, 1, count);
    // A non-empty result is taken to hold the user's own record, from which the counts below are
    // measured.
    const auto own = std::ranges::find(near, player, [](const StoredRecord& record) { return record.player.id; });
    const int before = static_cast<int>(own - near.begin());
    const int after = static_cast<int>(near.end() - own) - 1;
    int above = std::min(before, count / 2);
    const int below = std::min(after, count - 1 - above);
    // Gives the places that the lower side could not fill back to the upper side. With count 5 and
    // the user ranked 9 of 10, before is 4 and after 1: above starts at 2, below becomes 1, and
    // above grows to 3, giving ranks 6 to 10. For rank 2 of 10, above is 1 and below 3, giving
    // ranks 1 to 5.
    above = std::min(before, count - 1 - below);
    return {own - above, own + below + 1};
}

// The user's and the friends' records, best first, as many as asked for.
std::vector<StoredRecord> SocialTop(BoardStore& store, LeaderboardType board, int64_t player, int count) {
    // The user goes in explicitly, so that their own score is ranked among those of their friends.
    std::vector<int64_t> circle{player};
    for (const StoredPlayer& other : store.FriendsOf(player)) circle.push_back(other.id);
    std::vector<StoredRecord> records = store.RecordsOf(board, circle);
    // Cutting the tail keeps the best because the records come best first. The count must be
    // positive, which LoadScores checks; a negative one would turn into a huge size here.
    if (records.size() > static_cast<std::size_t>(count)) records.resize(static_cast<std::size_t>(count));
    return records;
}

}  // namespace

// A query for the scores of a few users on one board; it lives until its answer has come.
class EmulatedGooglePlayGames::Leaderboard final : public GooglePlayLeaderboard,
                                                   public std::enable_shared_from_this<Leaderboard> {
public:
    // Holds the service by reference, so a leaderboard must not be used after the service has
    // gone.
    explicit Leaderboard(EmulatedGooglePlayGames& service) : service(service) {}

    void SetId(const std::string& boardId) override { id = boardId; }
    // The scope is ignored: whichever one is asked for, the same stored records answer.
    void SetTimeScope(GooglePlayTimeScope) override {}
    void SetUserFilter(const std::vector<std::string>& userIds) override { users = userIds; }
    const std::vector<GooglePlayScore>& Scores() const override { return scores; }

    void LoadScores(std::function<void(bool ok)> completed) override {
        // Keeps this query alive until its answer has run, even if the caller lets go of it. It
        // needs an owning shared_ptr, which CreateLeaderboard provides; without one,
        // shared_from_this throws.
        auto self = shared_from_this();
        service.Ask<std::vector<GooglePlayScore>>(
            "Leaderboard.LoadScores",
            [id = id, users = users](BoardStore& store) -> std::vector<GooglePlayScore> {
                const std::optional<LeaderboardType> board = store.BoardWithGooglePlayId(id);
                // Throwing leaves the result unset, which tells an unknown board from a known one
                // where none of the users has a score.
                if (!board) throw StoreError("no leaderboard with the id " + id, false);
                std::vector<GooglePlayScore> found;
                for (const std::string& user : users) {
                    const std::optional<StoredPlayer> player = store.PlayerWithGooglePlayId(user);
                    // Unknown users and users without a score are left out, so the list can be
                    // shorter than the filter. Match scores by user id, not by position.
                    if (!player) continue;
                    if (const std::optional<StoredRecord> record = store.RecordOf(*board, player->id)) {
                        found.push_back(ScoreOf(*record));
                    }
                }
                return found;
            },
            [self, completed = std::move(completed)](std::optional<std::vector<GooglePlayScore>> loaded) {
                // Set before the callback so that it can read Scores(). A failed load clears the
                // scores of an earlier one.
                self->scores = loaded.value_or(std::vector<GooglePlayScore>());
                completed(loaded.has_value());
            });
    }

private:
    EmulatedGooglePlayGames& service;
    std::string id;
    std::vector<std::string> users;
    std::vector<GooglePlayScore> scores;
};

EmulatedGooglePlayGames::EmulatedGooglePlayGames(StoreWorker& worker, const ServiceFaults& faults, ServiceClock clock,
                                                 std::string localName)
    : EmulatedService(worker, faults, std::move(clock), kLatency), localName(std::move(localName)) {}

void EmulatedGooglePlayGames::Authenticate(std::function<void(bool success)> completed) {
    Ask<StoredPlayer>(
        "Authenticate", [name = localName](BoardStore& store) { return store.LocalPlayer(name); },
        [this, completed = std::move(completed)](std::optional<StoredPlayer> player) {
            if (player) {
                local = std::move(*player);
                authenticated = true;
            }
            // Passes the standing flag, not the outcome of this attempt: once signed in, a repeat
            // that fails still answers true and keeps the earlier player.
            completed(authenticated);
        });
}

std::shared_ptr<GooglePlayLeaderboard> EmulatedGooglePlayGames::CreateLeaderboard() {
    return std::make_shared<Leaderboard>(*this);
}

void EmulatedGooglePlayGames::LoadScores(const std::string& boardId, GooglePlayStart start, int rowCount,
                                         GooglePlayCollection collection, GooglePlayTimeScope,
                                         std::function<void(const std::vector<GooglePlayScore>& page)> completed) {
    // Shared by the refused and the stored path. The callback gets an empty page for a failure as
    // well as for an empty board and cannot tell them apart.
    const auto answer = [completed = std::move(completed)](std::optional<std::vector<GooglePlayScore>> page) {
        completed(page.value_or(std::vector<GooglePlayScore>()));
    };
    // Before sign-in local.id belongs to no one, and the page arithmetic needs at least one row.
    // The refusal still arrives on a later dispatch, so callers see one order of events.
    if (!authenticated || rowCount <= 0) {
        AnswerLater([answer] { answer(std::nullopt); });
        return;
    }
    Ask<std::vector<GooglePlayScore>>(
        "LoadScores",
        [boardId, start, rowCount, collection, player = local.id](BoardStore& store) {
            const std::optional<LeaderboardType> board = store.BoardWithGooglePlayId(boardId);
            if (!board) throw StoreError("no leaderboard with the id " + boardId, false);
            // A social page starts from the best record whatever start was asked for; the start
            // matters only for the public collection.
            if (collection == GooglePlayCollection::Social) return ScoresOf(SocialTop(store, *board, player, rowCount));
            if (start == GooglePlayStart::PlayerCentered) {
                return ScoresOf(PlayerCentredPage(store, *board, player, rowCount));
            }
            return ScoresOf(store.Ranks(*board, 1, rowCount));
        },
        answer);
}

void EmulatedGooglePlayGames::LoadUsers(const std::vector<std::string>& userIds,
                                        std::function<void(const std::vector<GooglePlayProfile>& profiles)> completed) {
    Ask<std::vector<GooglePlayProfile>>(
        "LoadUsers",
        [userIds, unloadable = faults.unloadableProfiles](BoardStore& store) {
            std::vector<GooglePlayProfile> profiles;
            for (const std::string& id : userIds) {
                // The profile is left out as if the id were unknown, and the load still succeeds.
                // Callers must match profiles by id and cope with gaps.
                if (unloadable.contains(id)) continue;
                if (const std::optional<StoredPlayer> player = store.PlayerWithGooglePlayId(id)) {
                    profiles.push_back({player->googlePlayId, player->name});
                }
            }
            return profiles;
        },
        [completed = std::move(completed)](std::optional<std::vector<GooglePlayProfile>> profiles) {
            completed(profiles.value_or(std::vector<GooglePlayProfile>()));
        });
}

void EmulatedGooglePlayGames::ReportScore(int64_t score, const std::string& boardId) {
    if (!authenticated) return;
    // The player's id is read here rather than in the job, which runs on the worker. A report for
    // an unknown board is dropped without an answer.
    Tell("ReportScore", [score, boardId, player = local.id](BoardStore& store) {
        if (const std::optional<LeaderboardType> board = store.BoardWithGooglePlayId(boardId)) {
            store.Submit(*board, player, score, KeepScore::Best);
        }
    });
}

void EmulatedGooglePlayGames::ReportProgress(const std::string& achievementId, double percent,
                                             std::function<void(bool success)> completed) {
    // Activation, sign-in and full progress are all required: 99.5 percent is answered with false
    // and nothing is stored.
    const bool taken = activated && authenticated && percent >= 100.0 && !faults.Fails("ReportProgress");
    if (taken) {
        Tell("ReportProgress",
             [achievementId, player = local.id](BoardStore& store) { store.Unlock(player, achievementId); });
    }
    // Runs before this method returns, and true means the unlock was accepted, not that the worker
    // has written it yet.
    completed(taken);
}
