// The Epic component and back end on whatever the launcher and Epic Online Services answer: any
// command line, and every login, id token, user info, friends list, mapping, statistic and rank
// query answered with any result, ids, counts and records, in any order the tick brings them.
// No answer crashes them, and no page they hand the manager is longer than asked for.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "fuzz_bytes.h"
#include "engine/core/log.h"
#include "game/game_context.h"
#include "online/eos_sdk_component.h"
#include "online/online_services.h"
#include "online/pc_platform_manager.h"
#include "online/ul_leaderboards_eos.h"
#include "platform/headless/headless_device_services.h"

namespace {

// Epic Online Services whose every answer is read from the input; completions wait for a tick.
class FuzzedEos final : public EosSdkPort {
public:
    explicit FuzzedEos(FuzzBytes& input) : input(input) {}

    EOS_EResult EOS_Initialize(const EOS_InitializeOptions&) override { return Result(); }
    EOS_EResult EOS_Logging_SetLogLevel(EOS_ELogCategory, EOS_ELogLevel) override { return Result(); }
    EOS_EResult EOS_Logging_SetCallback(std::function<void(const EOS_LogMessage&)> callback) override {
        // Kept whatever result follows, so log lines can still arrive after a call that reported
        // failure.
        log = std::move(callback);
        return Result();
    }
    // Handles run from 0 to 3, and spent input gives 0, so platform creation can answer with a
    // zero handle.
    EOS_HPlatform EOS_Platform_Create(const EOS_Platform_Options&) override { return input.Byte() % 4; }
    // The interface getters hand the platform handle straight back and use up no input.
    EOS_HAuth EOS_Platform_GetAuthInterface(EOS_HPlatform platform) override { return platform; }
    EOS_HConnect EOS_Platform_GetConnectInterface(EOS_HPlatform platform) override { return platform; }
    EOS_HUserInfo EOS_Platform_GetUserInfoInterface(EOS_HPlatform platform) override { return platform; }
    EOS_HFriends EOS_Platform_GetFriendsInterface(EOS_HPlatform platform) override { return platform; }
    EOS_HStats EOS_Platform_GetStatsInterface(EOS_HPlatform platform) override { return platform; }
    EOS_HLeaderboards EOS_Platform_GetLeaderboardsInterface(EOS_HPlatform platform) override { return platform; }
    void EOS_Platform_Tick(EOS_HPlatform) override;
    void EOS_Platform_Release(EOS_HPlatform) override {}
    EOS_EResult EOS_Shutdown() override { return Result(); }

    void EOS_Auth_Login(EOS_HAuth, const EOS_Auth_Credentials&, uint32_t,
                        EOS_Callback<EOS_Auth_LoginCallbackInfo> completion) override {
        // The result and text are read when the completion runs, not when the login is asked for,
        // so the bytes they take depend on what else read input in between. Braces fix the order:
        // result first, then text.
        Later([this, completion] { completion({Result(), input.Text()}); });
    }
    EOS_EResult EOS_Auth_CopyIdToken(EOS_HAuth, const EOS_EpicAccountId& account, EOS_Auth_IdToken& token) override {
        // The token is filled before the result is picked, so a failing call also leaves an
        // account and text behind in it.
        token = {account, input.Text()};
        return Result();
    }
    void EOS_Connect_Login(EOS_HConnect, const std::string&, EOS_EExternalCredentialType,
                           EOS_Callback<EOS_Connect_LoginCallbackInfo> completion) override {
        Later([this, completion] { completion({Result(), input.Text(), input.Text()}); });
    }
    void EOS_Connect_CreateUser(EOS_HConnect, const std::string&,
                                EOS_Callback<EOS_Connect_CreateUserCallbackInfo> completion) override {
        Later([this, completion] { completion({Result(), input.Text()}); });
    }
    void EOS_Connect_QueryExternalAccountMappings(
        EOS_HConnect, const EOS_ProductUserId& local, EOS_EExternalAccountType, const std::vector<std::string>&,
        EOS_Callback<EOS_Connect_QueryExternalAccountMappingsCallbackInfo> completion) override {
        // The local id is captured by copy, because the caller's reference may be gone by the tick
        // that runs this.
        Later([this, local, completion] { completion({Result(), local}); });
    }
    EOS_ProductUserId EOS_Connect_GetExternalAccountMapping(EOS_HConnect, const EOS_ProductUserId&,
                                                            EOS_EExternalAccountType, const std::string&) override {
        return input.Text();
    }
    void EOS_UserInfo_QueryUserInfo(EOS_HUserInfo, const EOS_EpicAccountId& local, const EOS_EpicAccountId& target,
                                    EOS_Callback<EOS_UserInfo_QueryUserInfoCallbackInfo> completion) override {
        Later([this, local, target, completion] { completion({Result(), local, target}); });
    }
    std::optional<EOS_UserInfo> EOS_UserInfo_CopyUserInfo(EOS_HUserInfo, const EOS_EpicAccountId&,
                                                          const EOS_EpicAccountId& target) override {
        // A set flag means no user info. Spent input reads as a clear flag, so late calls get a
        // record with an empty name.
        if (input.Flag()) return std::nullopt;
        return EOS_UserInfo{target, input.Text()};
    }
    void EOS_Friends_QueryFriends(EOS_HFriends, const EOS_EpicAccountId& local,
                                  EOS_Callback<EOS_Friends_QueryFriendsCallbackInfo> completion) override {
        Later([this, local, completion] { completion({Result(), local}); });
    }
    int32_t EOS_Friends_GetFriendsCount(EOS_HFriends, const EOS_EpicAccountId&) override {
        // A signed byte gives -128 to 127: negative counts are covered, while a loop over the
        // friends stays short.
        return input.Read<int8_t>();
    }
    EOS_EpicAccountId EOS_Friends_GetFriendAtIndex(EOS_HFriends, const EOS_EpicAccountId&, int32_t) override {
        return input.Text();
    }
    void EOS_Stats_IngestStat(EOS_HStats, const EOS_ProductUserId& local, const EOS_ProductUserId& target,
                              const std::vector<EOS_Stats_IngestData>&,
                              EOS_Callback<EOS_Stats_IngestStatCompleteCallbackInfo> completion) override {
        // Calling an empty std::function throws, so an ingest without a completion queues nothing.
        if (completion) Later([this, local, target, completion] { completion({Result(), local, target}); });
    }
    void EOS_Leaderboards_QueryLeaderboardRanks(
        EOS_HLeaderboards, const std::string& board, const EOS_ProductUserId&,
        EOS_Callback<EOS_Leaderboards_OnQueryLeaderboardRanksCompleteCallbackInfo> completion) override {
        Later([this, board, completion] { completion({Result(), board}); });
    }
    uint32_t EOS_Leaderboards_GetLeaderboardRecordCount(EOS_HLeaderboards) override {
        // Either a small count up to 255 or any 32-bit value. It is read afresh on each call and
        // has no tie to the records handed out, so two calls in a row may disagree.
        return input.Flag() ? input.Byte() : input.Read<uint32_t>();
    }
    EOS_EResult EOS_Leaderboards_CopyLeaderboardRecordByIndex(EOS_HLeaderboards, uint32_t,
                                                              EOS_Leaderboards_LeaderboardRecord& record) override {
        // The index is ignored: any index, even one past the reported count, gets a record made
        // from the next bytes.
        return Record(record);
    }
    EOS_EResult EOS_Leaderboards_CopyLeaderboardRecordByUserId(EOS_HLeaderboards, const EOS_ProductUserId&,
                                                               EOS_Leaderboards_LeaderboardRecord& record) override {
        return Record(record);
    }

private:
    // Mostly success, so the sign-in gets far; now and then any result, known or not.
    EOS_EResult Result() {
        // Bytes 0 to 159 of 256 mean success. 160 to 249 fold onto codes 0 to 11, so 170 gives 170
        // % 12 = 2. 250 to 255 take four more bytes as any 32-bit code. Spent input reads as 0,
        // which is success.
        const uint8_t pick = input.Byte();
        if (pick < 160) return EOS_EResult::EOS_Success;
        return static_cast<EOS_EResult>(pick < 250 ? pick % 12 : input.Read<int32_t>());
    }
    EOS_EResult Record(EOS_Leaderboards_LeaderboardRecord& record) {
        // The record is written before the result is chosen, so a failed copy still changes the
        // caller's record.
        record = {input.Text(), input.Read<uint32_t>(), input.Read<int32_t>(), input.Text()};
        return Result();
    }
    // Nothing completes inside the call that asked for it: the answer is queued here and runs from
    // EOS_Platform_Tick.
    void Later(std::function<void()> answer) { waiting.push_back(std::move(answer)); }

    // Shared with the harness loop, so the answers and the choice of requests draw on one run of
    // bytes.
    FuzzBytes& input;
    std::function<void(const EOS_LogMessage&)> log;
    // Queued answers capture this object by pointer, so they must not outlive it. Those still
    // waiting when the harness ends are dropped without being called.
    std::vector<std::function<void()>> waiting;
};

// Each waiting completion may run now or wait for a later tick; those it starts wait too.
void FuzzedEos::EOS_Platform_Tick(EOS_HPlatform) {
    std::vector<std::function<void()>> due;
    std::vector<std::function<void()>> later;
    // One flag per answer: set keeps it waiting, clear runs it now. Once the input is spent every
    // flag is clear, so a tick then runs all that is waiting.
    for (std::function<void()>& answer : waiting) (input.Flag() ? later : due).push_back(std::move(answer));
    // The queue is put back before any answer runs. An answer may call the port again and push to
    // it; assigning afterwards would lose those new entries, and running answers straight from the
    // queue would let a push invalidate the loop.
    waiting = std::move(later);
    for (const std::function<void()>& answer : due) answer();
    // The flag is read only when a callback is set, so having one changes which bytes later reads
    // get.
    if (log && input.Flag()) log({input.Text(), input.Text(), EOS_ELogLevel::EOS_LOG_Info});
}

// Now and then one of the launcher's own arguments, with any value.
std::vector<std::string> CommandLine(FuzzBytes& input) {
    std::vector<std::string> arguments;
    // Zero to three arguments: a byte of 6 gives 6 % 4 = 2. A third of the picks add no prefix,
    // leaving free text that may be empty.
    for (int count = input.Byte() % 4; count > 0; --count) {
        const uint8_t pick = input.Byte() % 3;
        const std::string name = pick == 0 ? "-AUTH_PASSWORD=" : pick == 1 ? "-epicsandboxid=" : "";
        arguments.push_back(name + input.Text());
    }
    return arguments;
}

}  // namespace

// Builds an engine with the Epic component and a leaderboard back end, both on the fuzzed port,
// then lets the input choose a request and a frame length on each pass until it runs out.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Errors too: a refused answer is logged, and the fuzzer would drown in it.
    engine::Log::SetSink([](engine::Log::Level, const std::string&) {});
    FuzzBytes input(data, size);
    // Declared before the engine and the back end because both reach it by pointer: locals are
    // destroyed in reverse order, so the port and its input outlive them.
    FuzzedEos eos(input);
    engine::HeadlessDeviceServices device;
    engine::Engine engine(1);
    engine.SetDeviceServices(&device);
    GameContext& game = Game(engine);
    game.flavour = PlatformFlavour::DesktopEpic;
    ServiceContext services = ServiceContext::OfDevice(device);
    auto online = std::make_shared<OnlineServices>(OnlineConfiguration{});
    online->eos = &eos;
    services.online = online;
    game.UseServices(services);

    engine::GameObject& object = engine.scene().CreateObject("EOSManager");
    // Kept inactive while its fields are filled in. Nothing here switches it on directly: it is
    // handed to the selector as its eosManager, and the selector is activated last, once both are
    // set up.
    object.SetActive(false);
    auto& component = object.AddComponent<EOSSDKComponent>();
    component.environmentIds = {{Enviro::Dev, "dev", "d"}, {Enviro::Stage, "stage", "s"}, {Enviro::Live, "live", "l"}};
    // Four possible values against three entries, so at least one choice has no matching ids.
    component.currentEnviro = static_cast<Enviro>(input.Byte() % 4);
    component.PlayInEditor = input.Flag();
    component.commandLine = CommandLine(input);
    engine::GameObject& selector = engine.scene().CreateObject("PCPlatformManager");
    selector.SetActive(false);
    auto& platforms = selector.AddComponent<PCPlatformManager>();
    platforms.currentPlatform = Platform::EOS;
    platforms.eosManager = object.Handle();
    selector.SetActive(true);

    ULLeaderboards_EOS backEnd(game, &eos);
    backEnd.Init(nullptr, {});
    // The newest query is the one answered.
    RequestType request = RequestType::TopScores;
    // Both this and the request are captured by reference, so an answer that arrives on a later
    // tick is judged by the values current then.
    int count = 0;
    const auto answered = [&request, &count](bool, const std::vector<ScoreData>& records, const std::string&) {
        const bool paged = request == RequestType::TopScores || request == RequestType::ScoreAroundUser;
        // A negative count allows no records at all: -5 gives a limit of 0, and 20 allows up to
        // 20. The other request types have no length check.
        if (paged && records.size() > static_cast<size_t>(std::max(count, 0))) std::abort();
    };
    // Each pass takes at least the board byte, so the input's size bounds the number of passes.
    while (!input.Empty()) {
        // The extra value, kLeaderboardCount itself, is one past the last board, so an unknown
        // board is asked for as well.
        const auto board = static_cast<LeaderboardType>(input.Byte() % (kLeaderboardCount + 1));
        switch (input.Byte() % 3) {
            case 0:
                // The request and count are set before GetScore so that the length check would
                // hold even if the answer came before the call returned.
                request = static_cast<RequestType>(input.Byte() % 5);
                count = input.Read<int8_t>();
                backEnd.GetScore(board, request, answered, count);
                break;
            case 1: backEnd.UploadScore(board, input.Read<int32_t>()); break;
            case 2: component.UpdateStat(input.Text(), input.Read<int32_t>(), nullptr); break;
        }
        // Frames last from 0.05 to 0.75 seconds: a byte of 3 gives 0.05 + 0.3 = 0.35.
        engine.Frame(0.05f + static_cast<float>(input.Byte() % 8) / 10.0f);
    }
    return 0;
}
