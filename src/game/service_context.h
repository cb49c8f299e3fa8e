#pragma once

#include <memory>

namespace engine {
class DeviceServices;
class DisplayService;
class HapticsService;
class LocaleService;
class QuitService;
class SharingService;
}  // namespace engine
struct OnlineServices;
class ReplayService;

// What the platform flavour of a run hands the game: the device's services, each through its
// narrow interface, the answers the flavour gives itself, and its online services. Made in the
// app from the flavour.
struct ServiceContext {
    engine::DisplayService* display = nullptr;
    engine::HapticsService* haptics = nullptr;
    engine::SharingService* sharing = nullptr;
    engine::LocaleService* locale = nullptr;
    engine::QuitService* quit = nullptr;
    // A television build: the flavour says so, or the device's user-interface mode does.
    bool television = false;
    // The leaderboard back end and the achievement service of the flavour; empty without any.
    std::shared_ptr<OnlineServices> online;
    // Recordings played beside the game or shown again; none where the app offers no replays.
    ReplayService* replays = nullptr;

    // Every service from the device as it is, with the device's own television answer.
    static ServiceContext OfDevice(engine::DeviceServices& device);
};
