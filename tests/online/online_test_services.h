#pragma once

#include <memory>

#include "app/platform_services.h"
#include "online/emulated/board_store.h"
#include "online/emulated/emulated_online_services.h"
#include "online/online_configuration.h"

// The shipped configuration, read once for all tests.
inline const OnlineConfiguration& ShippedOnlineConfiguration() {
    static const OnlineConfiguration configuration = OnlineConfiguration::Load(FWUMP_SOURCE_DIR "/data/online.json");
    return configuration;
}

// The emulated services of a flavour over a store in memory, on the clock the test gives them.
inline std::shared_ptr<EmulatedOnlineServices> TestOnlineServices(PlatformFlavour flavour, ServiceClock clock,
                                                                  ServiceFaults faults = {}) {
    return app::MakeOnlineServices(flavour,
                                   {ShippedOnlineConfiguration(), {}, std::move(clock), std::move(faults), "mira"});
}

// Friends of the local player with survival records, added straight to the store.
inline void SeedFriends(EmulatedOnlineServices& online, const std::vector<std::pair<std::string, int>>& friends) {
    online.WithStore([&](BoardStore& store) {
        const StoredPlayer me = store.LocalPlayer("mira");
        for (const auto& [name, score] : friends) {
            const StoredPlayer other = store.AddPlayer(name);
            store.AddFriends(me.id, other.id);
            store.Submit(LeaderboardType::Survival, other.id, score, KeepScore::Latest);
        }
    });
}
