/*
 * Builds the emulated services around one store worker and fills the store from the configuration.
 * The services share the worker and the faults, so work posted by one is seen by the others
 * through the store. With a board server set, the store's boards are fed from it and the server
 * boards post through the same worker.
 */
#include "online/emulated/emulated_online_services.h"

#include <array>

#include "online/emulated/board_store.h"

namespace {

StoreWorker::Opener OpenerFor(const std::filesystem::path& file) {
    return [file](std::vector<std::string>& notes) {
        return file.empty() ? BoardStore::InMemory() : BoardStore::Open(file, notes);
    };
}

}  // namespace

void SetUpStore(BoardStore& store, const OnlineConfiguration& configuration) {
    std::array<BoardDescription, kLeaderboardCount> boards;
    for (int board = 0; board < kLeaderboardCount; ++board) {
        // Survival counts height climbed, the challenges time taken.
        const auto type = static_cast<LeaderboardType>(board);
        // The last value is true for Survival alone, the one board where more is better.
        boards[board] = {type, kLeaderboardNames[board],
                         configuration.googlePlayLeaderboards[board], board == 0};
    }
    store.SetUpBoards(boards);
    const OnlineConfiguration::Maker& maker = configuration.maker;
    // Looking the account up first makes this repeatable: a store file opened again does not gain
    // a second one.
    std::optional<StoredPlayer> account = store.PlayerWithGooglePlayId(maker.googlePlayId);
    if (!account) {
        account = store.AddPlayer(maker.name);
        store.SetGooglePlayId(account->id, maker.googlePlayId);
    }
    // Written for an existing account too, so that a changed configuration reaches an old store.
    store.Rename(account->id, maker.name);
    store.SetSteamId(account->id, maker.steamId);
    // Latest lets a lowered reference score replace a higher one.
    store.Submit(LeaderboardType::Survival, account->id, maker.referenceScore, KeepScore::Latest);
}

EmulatedOnlineServices::EmulatedOnlineServices(OnlineSetup setup)
    : OnlineServices(std::move(setup.configuration)),
      faults(std::move(setup.faults)),
      serverBoards(setup.boardServer ? std::make_unique<ServerBoards>(std::move(*setup.boardServer), setup.localName)
                                     : nullptr),
      worker(OpenerFor(setup.storeFile), serverBoards && !serverBoards->FramesWait()),
      googlePlayGames(worker, faults, setup.clock, setup.localName),
      gameCenter(worker, faults, setup.clock, setup.localName),
      steamClient(worker, faults, setup.clock, setup.localName, configuration.steamAppId),
      epicOnlineServices(worker, faults, setup.clock, setup.localName) {
    // Captures this, which holds because the worker is a member. Without a board server the source
    // is null.
    worker.Post([this](BoardStore& store) {
        SetUpStore(store, configuration);
        store.SetBoardSource(serverBoards.get());
    });
    if (serverBoards) {
        serverBoards->PostThrough(worker);
        boardServer = serverBoards.get();
    }
}

EmulatedOnlineServices::~EmulatedOnlineServices() {
    if (serverBoards && worker.JobsMayWait()) serverBoards->Stop();
}

// Blocking here lets a job refer to the caller's local variables.
void EmulatedOnlineServices::WithStore(const StoreWorker::Job& job) { worker.Post(job).wait(); }
