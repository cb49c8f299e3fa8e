#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/platform_services.h"
#include "online/emulated/board_store.h"
#include "online/emulated/emulated_online_services.h"
#include "online/online_configuration.h"

// The shipped configuration, read once for all tests.
inline const OnlineConfiguration& ShippedOnlineConfiguration() {
    static const OnlineConfiguration configuration = OnlineConfiguration::Load(FWUMP_SOURCE_DIR "/data/online.json");
    return configuration;
}

// The Epic settings of the shipped configuration, with these launcher arguments and no
// environment but a client secret.
inline EpicSettings TestEpicSettings(std::vector<std::string> launcherArguments = {}) {
    return EpicSettings::From(
        ShippedOnlineConfiguration().epic,
        [](const char* name) -> const char* {
            return std::string_view(name) == "FWUMP_EOS_CLIENT_SECRET" ? "test-client-secret" : nullptr;
        },
        std::move(launcherArguments));
}

// The emulated services of a flavour over a store in memory, on the clock the test gives them.
inline std::shared_ptr<EmulatedOnlineServices> TestOnlineServices(PlatformFlavour flavour, ServiceClock clock,
                                                                  ServiceFaults faults = {},
                                                                  EpicSettings epic = TestEpicSettings()) {
    return app::MakeOnlineServices(flavour, {ShippedOnlineConfiguration(), {}, std::move(clock), std::move(faults),
                                             "mira", std::move(epic)});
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
