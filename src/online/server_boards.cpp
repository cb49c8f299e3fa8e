/*
 * Brings a leaderboard server's records into the local board store and sends finished rounds the
 * other way. RoundBegun and RoundRecorded only queue closures on the worker, which then change the
 * survival key or call Post. Refresh merges two server pages and replaces the store's copy; Post
 * works out the board, obtains a token and submits the encoded recording. PostThrough has to
 * supply the worker before either round call, since both dereference it.
 */
#include "online/server_boards.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/storage/atomic_file.h"
#include "game/replay/daily_track.h"
#include "game/replay/recording.h"
#include "game/replay/recording_file.h"
#include "online/emulated/store_worker.h"
#include "online/round_board.h"

namespace {

using nlohmann::json;

// The kept tokens, one per server and name. A file that is no list of them is moved aside, never
// written over, and the list starts again.
json ReadTokens(const engine::AtomicFile& file) {
    if (!file.Exists()) return json::array();
    const engine::Result<std::string> text = file.Read();
    // With exceptions off, bad text parses to a discarded value, and a failed read gives null.
    // Neither is an array, so both end in MoveAside.
    json tokens = text.IsOk() ? json::parse(text.Value(), nullptr, false) : json();
    const auto wellFormed = [](const json& entry) {
        return entry.is_object() && entry.value("server", json()).is_string() && entry.value("name", json()).is_string() &&
               entry.value("token", json()).is_string();
    };
    if (tokens.is_array() && std::ranges::all_of(tokens, wellFormed)) return tokens;
    (void)file.MoveAside();
    return json::array();
}

}  // namespace

// The parameter has been moved from by the time client is built, so the address is read through
// this->setup. That needs setup to stay declared before client.
ServerBoards::ServerBoards(BoardServerSetup setup, std::string localName)
    : setup(std::move(setup)), localName(std::move(localName)), client(this->setup.address) {}

void ServerBoards::RoundBegun(const RecordingHeader& header) {
    // A challenge leaves the survival key alone, so survival reads keep the board of the last
    // survival or daily round.
    if (header.mode == RecordedMode::Challenge) return;
    const std::string key = header.mode == RecordedMode::Daily ? DailyTrack::BoardName(header.dailyDate) : "Survival";
    worker->Post([this, key](BoardStore&) { survivalKey = key; });
}

void ServerBoards::RoundRecorded(const Recording& round) {
    // The closure holds its own copy of the recording, so it does not depend on the caller's
    // object when the worker runs it.
    worker->Post([this, round](BoardStore&) { Post(round); });
}

std::string ServerBoards::KeyOf(LeaderboardType board) const {
    if (board == LeaderboardType::Survival) return survivalKey;
    char key[16];
    // The enum value is the number printed: value 3 gives "Challenge03".
    std::snprintf(key, sizeof key, "Challenge%02d", static_cast<int>(board));
    return key;
}

void ServerBoards::Refresh(BoardStore& store, LeaderboardType board) {
    const std::string key = KeyOf(board);
    std::vector<ServerRecord> records = client.Top(key, kTopCount);
    // A name the server does not know (its database was started again) has no page of its own.
    if (!KeptToken().empty()) {
        try {
            for (ServerRecord& near : client.Around(key, setup.displayName, kAroundCount)) {
                // The two pages can overlap; a name already on the top page keeps that record.
                if (std::ranges::find(records, near.name, &ServerRecord::name) == records.end()) {
                    records.push_back(std::move(near));
                }
            }
        } catch (const BoardServerError& error) {
            // Any other status leaves Refresh before ReplaceRecords, so the store keeps its
            // earlier copy.
            if (error.status != 404) throw;
        }
    }
    // The nearby records were appended after the top page, so they are put in rank order here;
    // equal ranks keep the top page's first.
    std::ranges::stable_sort(records, {}, &ServerRecord::rank);
    store.ReplaceRecords(board, Held(store, records));
}

// The player's own record is the store's local player's; everyone else is a player of another
// device, made on first sight.
std::vector<HeldRecord> ServerBoards::Held(BoardStore& store, const std::vector<ServerRecord>& records) {
    std::vector<HeldRecord> held;
    held.reserve(records.size());
    for (const ServerRecord& record : records) {
        int64_t player = 0;
        if (record.name == setup.displayName) {
            player = store.LocalPlayer(localName).id;
        } else {
            const std::optional<StoredPlayer> other = store.OtherPlayerNamed(record.name);
            player = other ? other->id : store.AddPlayer(record.name).id;
        }
        held.push_back({player, record.score, record.rank});
    }
    return held;
}

void ServerBoards::Post(const Recording& round) {
    const RoundBoard earned = RoundBoard::Of(round);
    // Checked before Token, so a round without a board never registers a name.
    if (earned.board.empty()) return;
    const std::string& holder = Token();
    client.Submit(holder, earned.board, earned.score, RecordingFile::Encode(round));
}

const std::string& ServerBoards::KeptToken() {
    // Until a match is found the file is read again on each call; afterwards the cached token
    // answers.
    if (!token.empty() || setup.tokenFile.empty()) return token;
    for (const json& entry : ReadTokens(engine::AtomicFile(setup.tokenFile))) {
        if (entry["server"] == client.Address() && entry["name"] == setup.displayName) {
            return token = entry["token"].get<std::string>();
        }
    }
    return token;
}

const std::string& ServerBoards::Token() {
    if (!KeptToken().empty()) return token;
    // Cached before the file is written, so after a failed write later posts in this run still
    // find it.
    token = client.Register(setup.displayName);
    if (setup.tokenFile.empty()) return token;
    const engine::AtomicFile file(setup.tokenFile, engine::FileReaders::OwnerOnly);
    // The whole list is read back first, so the entries of other servers and names survive the
    // rewrite.
    json tokens = ReadTokens(file);
    tokens.push_back({{"server", client.Address()}, {"name", setup.displayName}, {"token", token}});
    if (const engine::Status written = file.Write(tokens.dump(2)); !written.IsOk()) {
        // The token still serves this run; the next registers again and finds the name taken.
        throw std::runtime_error("the board server's token cannot be kept in " + setup.tokenFile.string() + ": " +
                                 written.Error());
    }
    return token;
}
