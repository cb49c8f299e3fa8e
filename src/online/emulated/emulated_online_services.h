#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "online/emulated/answer_queue.h"
#include "online/emulated/emulated_epic_online_services.h"
#include "online/emulated/emulated_game_center.h"
#include "online/emulated/emulated_google_play_games.h"
#include "online/emulated/emulated_steam.h"
#include "online/emulated/service_faults.h"
#include "online/emulated/store_worker.h"
#include "online/online_services.h"
#include "online/server_boards.h"

struct OnlineSetup {
    OnlineConfiguration configuration;
    // Empty: the store lives in memory.
    std::filesystem::path storeFile;
    ServiceClock clock;
    ServiceFaults faults;
    std::string localName;
    EpicSettings epic;
    // Set: the boards are this leaderboard server's, and the store keeps a copy of them.
    std::optional<BoardServerSetup> boardServer = std::nullopt;
};

// Every emulated service over one board store and its worker. The app hands the game those its
// flavour has; tests reach the faults and the store directly.
class EmulatedOnlineServices final : public OnlineServices {
public:
    static constexpr const char* kStoreFileName = "online.db";

    // The store is set up by the worker's first job and closed, once the work posted before is
    // done, when these go. A window's game does not wait on a leaderboard server as it closes:
    // the request under way is cut short and those still queued fail at once (a round not
    // posted stays in the recordings); the store's own work is still done.
    explicit EmulatedOnlineServices(OnlineSetup setup);
    ~EmulatedOnlineServices() override;

    // Runs `job` on the worker and waits for it: for fixtures and checks, never from a frame.
    void WithStore(const StoreWorker::Job& job);

    ServiceFaults faults;
    // Outlives the worker, whose last jobs may still use it.
    std::unique_ptr<ServerBoards> serverBoards;
    StoreWorker worker;
    EmulatedGooglePlayGames googlePlayGames;
    EmulatedGameCenter gameCenter;
    EmulatedSteam steamClient;
    EmulatedEpicOnlineServices epicOnlineServices;
};

// The thirteen boards and the maker's account with its reference score, as configured.
void SetUpStore(BoardStore& store, const OnlineConfiguration& configuration);
