#pragma once

#include <filesystem>
#include <string>

#include "online/board_server_client.h"
#include "online/board_server_link.h"
#include "online/emulated/board_store.h"

class StoreWorker;

// Where the game's leaderboard server is and who the player is there.
struct BoardServerSetup {
    std::string address;
    std::string displayName;
    // Where the token is kept; empty: for this run only.
    std::filesystem::path tokenFile;
    // A headless run's frames wait for the server's answers as they wait for the store's, so the
    // run hears them in the same frames however fast it goes; a window's frames never wait.
    bool framesWait = false;
};

// The boards of a leaderboard server, behind the emulated services: before the store reads a
// board, its copy is brought up to date from the server's top page and the page around the
// player; a finished round is posted with its recording, registering the display name first
// when the player has no token for this server yet. Tokens are kept, one per server and name,
// in the data folder's atomic files, and never logged. Everything but the frame side's two
// calls runs on the store's worker, whose thread may wait on the network; every failure is a
// BoardServerError, which fails the read or post it came from as the store's own failures do.
class ServerBoards final : public BoardSource, public BoardServerLink {
public:
    static constexpr const char* kTokenFileName = "board-tokens.json";
    static constexpr int kTopCount = 50;
    static constexpr int kAroundCount = 20;

    ServerBoards(BoardServerSetup setup, std::string localName);

    // The frame side posts its work through `worker`; set once, before the first round.
    void PostThrough(StoreWorker& storeWorker) { worker = &storeWorker; }
    void RoundBegun(const RecordingHeader& header) override;
    void RoundRecorded(const Recording& round) override;

    void Refresh(BoardStore& store, LeaderboardType board) override;
    // The server's name of `board`: survival is the day's board after a daily round began.
    std::string KeyOf(LeaderboardType board) const;
    void Post(const Recording& round);
    bool FramesWait() const { return setup.framesWait; }
    // From the frame side, as the game closes: see BoardServerClient::Stop.
    void Stop() { client.Stop(); }

private:
    // The token kept for this server and name (empty: none yet); Token registers when there is none.
    const std::string& KeptToken();
    const std::string& Token();
    std::vector<HeldRecord> Held(BoardStore& store, const std::vector<ServerRecord>& records);

    BoardServerSetup setup;
    std::string localName;
    BoardServerClient client;
    StoreWorker* worker = nullptr;
    std::string survivalKey = "Survival";
    std::string token;
};
