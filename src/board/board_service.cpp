/*
 * Answers registrations, score submissions and board queries, turning each into an HTTP status and
 * a JSON body. A submission passes token lookup, rate limit, body parsing and the recording check
 * in that order, and the first step that refuses ends it before anything is stored. Database use
 * and log writes have a mutex each, held for short scopes and never both at once. A page query
 * takes the database lock more than once, so its records and its total may come from different
 * moments.
 */
#include "board/board_service.h"

#include <algorithm>
#include <charconv>

#include "board/board_request.h"
#include "online/display_name.h"

namespace board {
namespace {

using nlohmann::json;

constexpr int kDefaultTopCount = 10;
constexpr int kDefaultAroundCount = 20;

// A page size from the query; empty text gives `fallback`.
std::optional<int> PageCount(std::string_view text, int fallback) {
    if (text.empty()) return fallback;
    int count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // from_chars stops at the first character that does not fit, so the end test refuses trailing
    // text: "10x" yields 10 but stops at the x. "0" and "101" parse and then fail the range, and
    // an overflowing number sets the error.
    if (error != std::errc{} || end != text.data() + text.size() || count < 1 || count > BoardLimits::kLongestPage) {
        return std::nullopt;
    }
    return count;
}

std::string CountProblem() { return "count must be a whole number from 1 to " + std::to_string(BoardLimits::kLongestPage); }

// The limiter counts by integer, so the client's text is hashed. The key only has to be equal for
// equal text while the process runs, and a negative one serves as well.
std::int64_t ClientKey(std::string_view client) { return static_cast<std::int64_t>(std::hash<std::string_view>{}(client)); }

// Text from a request as a log line or a reason may show it: short, printable, on one line.
std::string Shown(std::string_view text) {
    constexpr std::size_t kLongest = 40;
    std::string shown;
    // This works on bytes, so a two-byte UTF-8 letter becomes two question marks. The result is
    // plain ASCII and fits a JSON body even when the cut falls inside a character.
    for (const char c : text.substr(0, kLongest)) shown += (c >= ' ' && c <= '~') ? c : '?';
    return shown;
}

json RecordJson(const BoardRecord& record) {
    return {{"rank", record.rank}, {"name", record.name}, {"score", record.value}};
}

}  // namespace

// The check is kept by reference and must outlive the service, while the database is owned. Each
// limiter counts on its own, so registrations never use up submissions.
BoardService::BoardService(std::unique_ptr<BoardDatabase> database, const SubmissionCheck& check, BoardLimits limits,
                           RateLimiter::Clock clock, LogSink log)
    : database(std::move(database)),
      check(check),
      limits(limits),
      submissions(limits.submissionsPerMinute, clock),
      registrations(limits.registrationsPerMinute, clock),
      log(std::move(log)) {}

void BoardService::Note(const std::string& line) {
    // One line each, whatever a request held.
    std::string shown = line;
    std::replace_if(shown.begin(), shown.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    // The sink runs under this lock, so lines from several threads do not mix. It must not call
    // Note itself, because the mutex is not recursive.
    const std::lock_guard lock(logMutex);
    log("board: " + shown);
}

// The same reason goes to the client and to the log, so callers must put nothing in it that either
// may not see.
BoardAnswer BoardService::Refuse(int status, std::string_view what, const std::string& reason) {
    Note(std::string(what) + " refused (" + std::to_string(status) + "): " + reason);
    return {status, {{"error", reason}}};
}

BoardAnswer BoardService::Register(std::string_view client, std::string_view body) {
    // Counted before the body is read, so malformed bodies and taken names use up the allowance
    // too.
    if (!registrations.Allow(ClientKey(client))) {
        return Refuse(429, "registration", "too many registrations from this address; wait a minute");
    }
    const ReadRequest<RegistrationRequest> read = ReadRegistration(body);
    if (!read.request) return Refuse(400, "registration", read.error);
    const std::string& name = read.request->name;
    if (std::string problem = DisplayName::Problem(name); !problem.empty()) return Refuse(400, "registration", problem);
    // The secret is made before the player's id is known; the id joins it in the token.
    PlayerToken token = PlayerToken::Issue(0);
    std::optional<RegisteredPlayer> player;
    {
        const std::lock_guard lock(databaseMutex);
        // The database receives only the salted hash of the secret. It gives no player back when
        // the name is taken, which becomes the 409 below.
        player = database->Register(name, DisplayName::Key(name), StoredToken::Of(token.secret));
    }
    if (!player) return Refuse(409, "registration", "the name '" + name + "' is taken");
    // The stored hash covers the secret alone, so filling in the id now does not invalidate it.
    token.player = player->id;
    Note("registered player " + std::to_string(player->id) + " '" + name + "'");
    // This answer is the one place the token's text is handed out; it cannot be rebuilt from the
    // stored hash.
    return {201, {{"name", name}, {"token", token.Text()}}};
}

// Finds the player a token claims by id, then proves the claim by its secret. The lock is released
// before hashing, so other requests can use the database meanwhile.
std::optional<RegisteredPlayer> BoardService::Holder(const PlayerToken& token) {
    std::optional<RegisteredPlayer> player;
    {
        const std::lock_guard lock(databaseMutex);
        player = database->PlayerWithId(token.player);
    }
    // An unknown id costs a hash too, so the time taken does not tell ids that exist.
    const StoredToken stored = player ? player->token : StoredToken{};
    // Matches has to come first: with the operands swapped, an unknown id would skip the hash. The
    // second test refuses an unknown id whatever the comparison gave.
    if (!stored.Matches(token.secret) || !player) return std::nullopt;
    return player;
}

BoardAnswer BoardService::Submit(std::string_view authorization, std::string_view body) {
    const std::optional<PlayerToken> token = ReadBearerToken(authorization);
    const std::optional<RegisteredPlayer> player = token ? Holder(*token) : std::nullopt;
    if (!player) return Refuse(401, "submission", "no valid token (Authorization: Bearer <token>)");
    const std::string what = "submission of player " + std::to_string(player->id);
    // Counted by player id, and only once the token has matched, so knowing an id is not enough to
    // spend that player's allowance. Submissions refused further down still count.
    if (!submissions.Allow(player->id)) {
        return Refuse(429, what,
                      "more than " + std::to_string(limits.submissionsPerMinute) + " submissions in a minute; wait");
    }
    const ReadRequest<SubmissionRequest> read = ReadSubmission(body);
    if (!read.request) return Refuse(400, what, read.error);
    const SubmissionRequest& request = *read.request;
    // No lock is held here, so a long check does not hold up other requests.
    const CheckVerdict verdict = check.Check(request.recording);
    if (!verdict.Accepted()) return Refuse(422, what, verdict.refusal);
    if (verdict.board != request.board) {
        return Refuse(422, what, "the recording is of board " + verdict.board + ", not " + request.board);
    }
    // The claim must equal the checked score exactly: a posted 4200 against a replay of 4199 is
    // refused with 422.
    if (verdict.score != request.score) {
        return Refuse(422, what,
                      "the replay reached " + std::to_string(verdict.score) + ", not " + std::to_string(request.score));
    }
    return Store(*player, verdict);
}

BoardAnswer BoardService::Store(const RegisteredPlayer& player, const CheckVerdict& verdict) {
    bool improved = false;
    std::optional<BoardRecord> record;
    {
        // One lock spans both calls, so the record read back reflects this submission with no
        // other thread's write in between.
        const std::lock_guard lock(databaseMutex);
        improved = database->Submit(verdict.board, player.id, verdict.score, verdict.higherIsBetter);
        record = database->RecordOf(verdict.board, player.id);
    }
    Note("player " + std::to_string(player.id) + " on " + verdict.board + ": " + std::to_string(verdict.score) +
         (improved ? ", now held" : ", not better than the held score"));
    // A score that is not better still answers 200, with "stored" false and the record already
    // held. The dereference relies on the player having a record once Submit returns.
    return {200, {{"board", verdict.board}, {"stored", improved}, {"record", RecordJson(*record)}}};
}

BoardAnswer BoardService::Page(std::string_view board, const std::vector<BoardRecord>& records) {
    // Starting from an explicit array makes an empty page an empty list in the answer instead of
    // null.
    json list = json::array();
    for (const BoardRecord& record : records) list.push_back(RecordJson(record));
    std::int64_t total = 0;
    {
        // Page locks for itself, so Top and Around must have released the mutex before calling it.
        const std::lock_guard lock(databaseMutex);
        total = database->RecordCount(board);
    }
    return {200, {{"board", board}, {"total", total}, {"records", std::move(list)}}};
}

std::optional<RegisteredPlayer> BoardService::PlayerNamed(std::string_view name) {
    const std::lock_guard lock(databaseMutex);
    // Looks up by the same key that Register stores, so spellings that share a key find the same
    // player.
    return database->PlayerWithNameKey(DisplayName::Key(name));
}

BoardAnswer BoardService::Top(std::string_view board, std::string_view count) {
    // Only the shape is tested, so a well-formed name without records still goes on to the
    // database.
    if (!IsBoardNameShape(board)) return Refuse(404, "top page", "no board '" + Shown(board) + "'");
    const std::optional<int> size = PageCount(count, kDefaultTopCount);
    if (!size) return Refuse(400, "top page", CountProblem());
    std::vector<BoardRecord> records;
    {
        const std::lock_guard lock(databaseMutex);
        records = database->Top(board, *size);
    }
    return Page(board, records);
}

BoardAnswer BoardService::Around(std::string_view board, std::string_view player, std::string_view count) {
    if (!IsBoardNameShape(board)) return Refuse(404, "page", "no board '" + Shown(board) + "'");
    const std::optional<int> size = PageCount(count, kDefaultAroundCount);
    if (!size) return Refuse(400, "page", CountProblem());
    const std::optional<RegisteredPlayer> holder = PlayerNamed(player);
    if (!holder) return Refuse(404, "page", "no player named '" + Shown(player) + "'");
    std::vector<BoardRecord> records;
    {
        const std::lock_guard lock(databaseMutex);
        records = database->Around(board, holder->id, *size);
    }
    return Page(board, records);
}

BoardAnswer BoardService::Record(std::string_view board, std::string_view player) {
    if (!IsBoardNameShape(board)) return Refuse(404, "record", "no board '" + Shown(board) + "'");
    const std::optional<RegisteredPlayer> holder = PlayerNamed(player);
    if (!holder) return Refuse(404, "record", "no player named '" + Shown(player) + "'");
    std::optional<BoardRecord> record;
    {
        const std::lock_guard lock(databaseMutex);
        record = database->RecordOf(board, holder->id);
    }
    // Both names can be shown whole here: the board passed the shape test, and the player's name
    // comes from the database instead of the query.
    if (!record) return Refuse(404, "record", holder->name + " has no record on " + std::string(board));
    return {200, {{"board", board}, {"record", RecordJson(*record)}}};
}

}  // namespace board
