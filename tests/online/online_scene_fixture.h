#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/platform_services.h"
#include "content/game_scene.h"
#include "content/test_levels.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/text_label.h"
#include "engine/storage/temp_folder.h"
#include "game/game_context.h"
#include "online/leaderboard_entry.h"
#include "online/leaderboards_manager.h"
#include "online_test_services.h"
#include "platform/headless/headless_device_services.h"
#include "scores_answer.h"
#include "ui/menus_manager.h"

// "desktop_epic": a flavour's name as a test's.
inline std::string FlavourTestName(const testing::TestParamInfo<PlatformFlavour>& info) {
    std::string name(PlatformFlavourName(info.param));
    std::ranges::replace(name, '-', '_');
    return name;
}

// The whole game scene of a flavour with its emulated online services, their store in memory
// and their clock the run's own; Launch builds it and runs its first frame.
class OnlineSceneFixture : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void Launch(PlatformFlavour flavour = PlatformFlavour::Android, ServiceFaults faults = {},
                EpicSettings epic = TestEpicSettings()) {
        engine = std::make_unique<engine::Engine>(1);
        engine->SetDeviceServices(&device);
        engine->input().SetScreenSize(1080, 1920);
        game().flavour = flavour;
        ServiceContext services = app::MakePlatformServices(flavour, device);
        online = TestOnlineServices(flavour, [e = engine.get()] { return e->time().unscaledTime; }, std::move(faults),
                                    std::move(epic));
        services.online = online;
        game().UseServices(services);
        game().saveManager.SetDataFolder(folder.Path());
        BuildGameScene(*engine, TestLevels());
        engine->Frame(kFrame);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->Frame(kFrame);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    template <class Done>
    bool RunUntil(Done done, float mostSeconds) {
        for (int frame = 0; frame < static_cast<int>(mostSeconds / kFrame) && !done(); ++frame) engine->Frame(kFrame);
        return done();
    }

    // As the main menu does when it first comes up; then time for the service to settle (Steam
    // looks its boards up one by one, Epic polls every 2 s).
    void SignIn() {
        leaderboards().InitializeLeaderboards();
        ASSERT_TRUE(RunUntil([this] { return !game().leaderboards.MyUserName.empty(); }, 6.0f));
        Seconds(4.0f);
    }

    // Asks the game's back end, and lets its service answer.
    ScoresAnswer Ask(RequestType request, int count, LeaderboardType board = LeaderboardType::Survival) {
        ScoresAnswer answer;
        leaderboards().mLeaderboardAPI->GetScore(board, request, Into(answer), count);
        Seconds(0.5f);
        return answer;
    }

    GameContext& game() { return Game(*engine); }
    LeaderboardsManager& leaderboards() { return *game().leaderboardsManager; }
    MenusManager& menus() { return *game().menusManager; }
    bool ErrorShown() { return leaderboards().errorScreen->ActiveSelf(); }
    // The rows the global list shows, as "rank name score", own rows marked with a star.
    std::vector<std::string> GlobalRows() {
        std::vector<std::string> rows;
        for (const LeaderboardsManager::Row& row : leaderboards().globalEntries) {
            if (!row->gameObject().ActiveSelf()) continue;
            rows.push_back(row->mRank->text + " " + row->mUser->text + " " + row->mScore->text +
                           (row->mHighlight->ActiveSelf() ? " *" : ""));
        }
        return rows;
    }

    engine::test::TempFolder folder;
    engine::HeadlessDeviceServices device;
    std::shared_ptr<EmulatedOnlineServices> online;
    std::unique_ptr<engine::Engine> engine;
};
