// The Steam back end on whatever Steam answers: board lookups, downloads, uploads and the user's
// statistics with any flags, handles, counts, entries and names, in any order the pump brings
// them. No answer crashes it, and no page it hands the manager holds more than ten records.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <variant>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "fuzz_bytes.h"
#include "engine/core/log.h"
#include "game/game_context.h"
#include "online/online_services.h"
#include "online/steam_leaderboards.h"
#include "online/steam_manager.h"
#include "online/steam_stats_and_achievements.h"
#include "online/ul_leaderboards_steam.h"
#include "platform/headless/headless_device_services.h"

namespace {

// A Steam client whose every answer is read from the input.
class FuzzedSteam final : public SteamworksPort {
public:
    // The client keeps a reference, so the bytes must outlive it. The harness below draws its
    // actions from the same bytes, so one read added or removed anywhere shifts the meaning of all
    // that follows in an input.
    explicit FuzzedSteam(FuzzBytes& input) : input(input) {}

    bool PacksizeTest() override { return input.Flag(); }
    bool DllCheckTest() override { return input.Flag(); }
    std::optional<std::string> LoadClientLibrary() override { return std::nullopt; }
    bool SteamAPI_Init() override { return true; }
    void SteamAPI_RunCallbacks() override;
    void SteamAPI_Shutdown() override {}
    void SetWarningMessageHook(SteamAPIWarningMessageHook_t) override {}
    // The game and the user stay fixed, so that the statistics callbacks can name this very game
    // as well as a foreign one.
    uint32_t GetAppID() override { return 480; }
    CSteamID GetSteamID() override { return 76561197960265729u; }
    std::string GetFriendPersonaName(CSteamID) override { return input.Text(); }

    // Only a call handle comes back here. The handler follows through SetCallResult under that
    // handle, and SteamAPI_RunCallbacks settles when it is answered.
    SteamAPICall_t FindOrCreateLeaderboard(const std::string&, ELeaderboardSortMethod, ELeaderboardDisplayType) override {
        return NextCall();
    }
    std::string GetLeaderboardName(SteamLeaderboard_t) override {
        // Random text would hardly ever spell a real board's name, so a flag lets the input pick
        // one; the remainder keeps the index inside the table.
        return input.Flag() ? kLeaderboardNames[input.Byte() % kLeaderboardCount] : input.Text();
    }
    SteamAPICall_t DownloadLeaderboardEntries(SteamLeaderboard_t, ELeaderboardDataRequest, int, int) override {
        return NextCall();
    }
    SteamAPICall_t DownloadLeaderboardEntriesForUsers(SteamLeaderboard_t, const std::vector<CSteamID>&) override {
        return NextCall();
    }
    // The index is ignored, so an entry comes back even for one beyond the announced count. It is
    // filled in whether the answer is true or false.
    bool GetDownloadedLeaderboardEntry(SteamLeaderboardEntries_t, int, LeaderboardEntry_t& entry) override {
        entry = {input.Read<CSteamID>(), input.Read<int32_t>(), input.Read<int32_t>(), input.Read<int32_t>(), 0};
        return input.Flag();
    }
    SteamAPICall_t UploadLeaderboardScore(SteamLeaderboard_t, ELeaderboardUploadScoreMethod, int32_t) override {
        return NextCall();
    }

    bool RequestCurrentStats() override { return input.Flag(); }
    bool GetAchievement(const std::string&, bool& achieved) override {
        achieved = input.Flag();
        return input.Flag();
    }
    std::string GetAchievementDisplayAttribute(const std::string&, const std::string&) override { return input.Text(); }
    bool SetAchievement(const std::string&) override { return input.Flag(); }
    bool StoreStats() override { return input.Flag(); }
    bool ResetAllStats(bool) override { return input.Flag(); }

    // Handlers of all three kinds share one map by call handle; a second one for the same handle
    // replaces the first.
    void SetCallResult(SteamAPICall_t call, SteamCallResultHandler<LeaderboardFindResult_t> handler) override {
        waiting[call] = std::move(handler);
    }
    void SetCallResult(SteamAPICall_t call, SteamCallResultHandler<LeaderboardScoresDownloaded_t> handler) override {
        waiting[call] = std::move(handler);
    }
    void SetCallResult(SteamAPICall_t call, SteamCallResultHandler<LeaderboardScoreUploaded_t> handler) override {
        waiting[call] = std::move(handler);
    }
    void CancelCallResult(SteamAPICall_t call) override { waiting.erase(call); }
    void RegisterCallback(std::function<void(const UserStatsReceived_t&)> handler) override {
        received = std::move(handler);
    }
    void RegisterCallback(std::function<void(const UserStatsStored_t&)> handler) override { stored = std::move(handler); }

private:
    using Handler = std::variant<SteamCallResultHandler<LeaderboardFindResult_t>,
                                 SteamCallResultHandler<LeaderboardScoresDownloaded_t>,
                                 SteamCallResultHandler<LeaderboardScoreUploaded_t>>;

    // Now and then the invalid handle, as Steam gives when it cannot take a call.
    SteamAPICall_t NextCall() { return input.Byte() == 0xff ? k_uAPICallInvalid : nextCall++; }
    void Answer(const Handler& handler);
    EResult AnyResult() { return static_cast<EResult>(input.Read<int32_t>()); }

    FuzzBytes& input;
    // A handler can start new calls while SteamAPI_RunCallbacks walks this map, and an insertion
    // into a std::map leaves its iterators valid.
    std::map<SteamAPICall_t, Handler> waiting;
    std::function<void(const UserStatsReceived_t&)> received;
    std::function<void(const UserStatsStored_t&)> stored;
    // Starts at 1, as Steam's invalid handle is 0, and counts up, so that accepted calls get
    // distinct handles.
    SteamAPICall_t nextCall = 1;
};

// The kinds are told apart by position, so this chain must follow the order of the alternatives in
// Handler. The fields are read inside braces, which C++ evaluates from left to right, so an input
// means the same with every compiler.
void FuzzedSteam::Answer(const Handler& handler) {
    // Byte values 0 to 31 fail, one in eight of the 256; the other 224 let the answer's own fields
    // count.
    const bool ioFailure = input.Byte() < 32;
    if (const auto* find = std::get_if<0>(&handler)) {
        (*find)({input.Read<SteamLeaderboard_t>(), input.Byte()}, ioFailure);
    } else if (const auto* download = std::get_if<1>(&handler)) {
        (*download)({input.Read<SteamLeaderboard_t>(), input.Read<SteamLeaderboardEntries_t>(), input.Read<int32_t>()},
                    ioFailure);
    } else if (const auto* upload = std::get_if<2>(&handler)) {
        (*upload)({input.Byte(), input.Read<SteamLeaderboard_t>(), input.Read<int32_t>(), input.Byte(),
                   input.Read<int32_t>(), input.Read<int32_t>()},
                  ioFailure);
    }
}

// Each waiting call may be answered now or left for a later pump.
void FuzzedSteam::SteamAPI_RunCallbacks() {
    for (auto call = waiting.begin(); call != waiting.end();) {
        if (input.Flag()) {
            ++call;
            continue;
        }
        // The handler is moved out and its entry erased before it runs, so a call is answered at
        // most once. A call it starts gets a higher handle, so this same pump can reach it if
        // another call is still waiting behind the answered one.
        const Handler handler = std::move(call->second);
        call = waiting.erase(call);
        Answer(handler);
    }
    // Both callbacks of a pump name the same game, this one or any 64-bit number. Where no handler
    // is registered, no flag is read for it.
    const uint64_t game = input.Flag() ? GetAppID() : input.Read<uint64_t>();
    if (received && input.Flag()) received({game, AnyResult(), GetSteamID()});
    if (stored && input.Flag()) stored({game, AnyResult()});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Errors too: a refused answer is logged, and the fuzzer would drown in it.
    engine::Log::SetSink([](engine::Log::Level, const std::string&) {});
    FuzzBytes input(data, size);
    // Locals go in reverse order, so the engine and its components are destroyed before the
    // device, the client and the input they point to.
    FuzzedSteam steam(input);
    engine::HeadlessDeviceServices device;
    engine::Engine engine(1);
    engine.SetDeviceServices(&device);
    GameContext& game = Game(engine);
    ServiceContext services = ServiceContext::OfDevice(device);
    auto online = std::make_shared<OnlineServices>(OnlineConfiguration{});
    online->steam = &steam;
    services.online = online;
    game.UseServices(services);

    engine::GameObject& object = engine.scene().CreateObject("SteamManager");
    // The object stays inactive while it is put together, so that the manager wakes only once its
    // two links and the achievement are in place.
    object.SetActive(false);
    auto& manager = object.AddComponent<SteamManager>();
    manager.m_Leaderboards = &object.AddComponent<SteamLeaderboards>();
    auto& stats = object.AddComponent<SteamStatsAndAchievements>();
    manager.m_StatsAndAchievements = &stats;
    // The unlock condition takes a flag from the input whenever it is asked, so the achievement
    // can come due at any check.
    stats.m_Achievements.emplace_back("ACH_CLIMB", "", "", [&input](const SteamStatsAndAchievements&) { return input.Flag(); });
    object.SetActive(true);

    ULLeaderboards_Steam backEnd(game, &steam, online->configuration);
    backEnd.Init(nullptr, {});
    // Success or failure, and the error text, are free; only the page size is held to the limit.
    // An abort is what the fuzzer reports as a crash.
    const auto answered = [](bool, const std::vector<ScoreData>& records, const std::string&) {
        if (records.size() > SteamLeaderboards::k_nMaxLeaderboardEntries) std::abort();
    };
    while (!input.Empty()) {
        // The remainder runs from 0 to kLeaderboardCount inclusive, one more than the name lookup
        // above can pick, so a board past the last is asked for too.
        const auto board = static_cast<LeaderboardType>(input.Byte() % (kLeaderboardCount + 1));
        switch (input.Byte() % 4) {
            case 0: backEnd.GetScore(board, static_cast<RequestType>(input.Byte() % 5), answered, input.Read<int8_t>()); break;
            case 1: backEnd.UploadScore(board, input.Read<int32_t>()); break;
            case 2: stats.UnlockAchievement("ACH_CLIMB"); break;
            case 3: stats.ResetAllStatsAndAchievements(); break;
        }
        // One frame after each action, so requests from several turns can be waiting at once.
        // Calls still waiting when the input runs out are never answered.
        engine.Frame(1.0f / 60.0f);
    }
    return 0;
}
