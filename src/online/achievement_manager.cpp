/*
 * Checks the saved data against a table of conditions when asked, and reports the newly met ones
 * to the platform's social service. A request flag seen in Update starts one pass; the report's
 * callback raises `hit`, and the pass turns that into a recorded flag. On Epic Online Services the
 * pass posts statistics instead and leaves the flags alone.
 */
#include "online/achievement_manager.h"

#include <cstdio>

#include "online/eos_sdk_component.h"
#include "online/online_services.h"
#include "online/pc_platform_manager.h"
#include "online/social_platform.h"

namespace {

// The products are made in single precision and compared unrounded, though the score display
// rounds them: a best of 24.996 shows as 2500 and earns nothing.
bool Furthest(const SavedData& save, float atLeast) { return save.furthestDistanceTravelled * 100.0f >= atLeast; }

// `flag` is a member pointer, so one entry can both read and record its state in the save. `met`
// is a plain function pointer, so a condition cannot capture anything and must work from the
// context it is given.
struct Achievement {
    int SavedData::*flag;
    bool (*met)(const GameContext& game);
    const char* title;
};

template <int kChallenge>
bool Won(const GameContext& game) {
    // A null result counts as not won, and so does a stored value other than 1.
    const int* unlocked = game.save.CharacterUnlock(kChallenge);
    return unlocked && *unlocked == 1;
}

// The order is binding: entry n - 1 is achievement n, and that number also picks the title, the
// iOS id and the Google Play id.
const Achievement kAchievements[kAchievementCount] = {
    {&SavedData::achievement_01, [](const GameContext& g) { return Furthest(g.save, 2500.0f); }, "Fwump Past 2500"},
    {&SavedData::achievement_02, [](const GameContext& g) { return Furthest(g.save, 5000.0f); }, "Fwump Past 5000"},
    {&SavedData::achievement_03, [](const GameContext& g) { return Furthest(g.save, 7500.0f); }, "Fwump Past 7500"},
    {&SavedData::achievement_04, [](const GameContext& g) { return Furthest(g.save, 10000.0f); }, "Fwump Past 10000"},
    {&SavedData::achievement_05, [](const GameContext& g) { return g.save.totalDistanceTravelled * 100.0f >= 250000.0f; },
     "Fwump over 250000"},
    {&SavedData::achievement_06, [](const GameContext& g) { return g.save.enemiesDestroyed >= 25; },
     "Destroy 25 Obstacles"},
    {&SavedData::achievement_07, [](const GameContext& g) { return g.save.powerupsSmashed >= 50; },
     "Obtain 50 Powerups"},
    {&SavedData::achievement_08,
     [](const GameContext& g) { return g.save.lastRoundTravelled * 100.0f <= 5.0f && g.menu.playingSurvival; },
     "Terrible Start"},
    {&SavedData::achievement_09, Won<1>, "Challenge 01"},
    {&SavedData::achievement_10, Won<2>, "Challenge 02"},
    {&SavedData::achievement_11, Won<3>, "Challenge 03"},
    {&SavedData::achievement_12, Won<4>, "Challenge 04"},
    {&SavedData::achievement_13, Won<5>, "Challenge 05"},
    {&SavedData::achievement_14, Won<6>, "Challenge 06"},
    {&SavedData::achievement_15, Won<7>, "Challenge 07"},
    {&SavedData::achievement_16, Won<8>, "Challenge 08"},
    {&SavedData::achievement_17, Won<9>, "Challenge 09"},
    {&SavedData::achievement_18, Won<10>, "Challenge 10"},
    {&SavedData::achievement_19, Won<11>, "Challenge 11"},
    {&SavedData::achievement_20, Won<12>, "Challenge 12"},
};

// "achievement_01" ... "achievement_20".
std::string IosId(int number) {
    char id[24];
    std::snprintf(id, sizeof id, "achievement_%02d", number);
    return id;
}

}  // namespace

void AchievementManager::Start() {
    achievement[0] = "";
    for (int number = 1; number <= kAchievementCount; ++number) achievement[number] = kAchievements[number - 1].title;
}

void AchievementManager::Update() {
    if (!game().achievements.achievementCheck) return;
    AchievementCheck();
    game().achievements.achievementCheck = false;
}

// Never saves: the flags reach the store with the next save of the saved data. A confirmation
// that comes after the report call waits in `hit` for the next check, where the first met and
// unrecorded achievement takes it.
void AchievementManager::AchievementCheck() {
    if (PCPlatformManager::IsPlatformEOS(game())) {
        PostEpicStatistics();
        return;
    }
    for (int number = 1; number <= kAchievementCount; ++number) {
        const Achievement& entry = kAchievements[number - 1];
        int& flag = game().save.*entry.flag;
        // An achievement that is met but was not confirmed keeps flag 0, so the next check reports
        // it again.
        if (flag != 0 || !entry.met(game())) continue;
        Report(number);
        // Already true here when the service answers within the report call itself. It is lowered
        // at once so that one confirmation records one achievement.
        if (hit) {
            flag = 1;
            hit = false;
        }
    }
}

void AchievementManager::Report(int number) {
    const OnlineServices* online = game().Services().online.get();
    SocialPlatform* social = online ? online->social : nullptr;
    // Without a social service `hit` is left as it was, and the achievement stays open for a later
    // check.
    if (!social) return;
    // The callback does not carry the achievement's number; it only raises `hit`, and
    // AchievementCheck decides which flag that sets.
    const auto taken = guard.Guard([this](bool success) {
        if (success) hit = true;
    });
    if (game().menu.platform_android) {
        // The Google Play ids are held by position, so achievement 1 reads index 0, while the iOS
        // id is built from the number itself.
        social->ReportProgress(online->configuration.googlePlayAchievements[number - 1], 100.0, taken);
    }
    if (game().menu.platform_ios) social->ReportProgress(IosId(number), 100.0, taken);
}

// Epic Online Services derives its achievements from these; their outcome is not observed.
void AchievementManager::PostEpicStatistics() {
    EOSSDKComponent* epic = PCPlatformManager::GetEOSDKComp(game());
    if (!epic) return;
    const SavedData& save = game().save;
    epic->UpdateStat("ObstaclesDestroyed", save.enemiesDestroyed, nullptr);
    epic->UpdateStat("PowerupsObtained", save.powerupsSmashed, nullptr);
    // The same condition as achievement 08: the last round's distance counts only with survival
    // being played.
    if (game().menu.playingSurvival) {
        // The cast drops the fraction: a distance of 0.257 gives 25.7 and is posted as 25.
        epic->UpdateStat("WorstSurvivalScore", static_cast<int>(save.lastRoundTravelled * 100.0f), nullptr);
    }
    epic->UpdateStat("TotalSurvivalDistance", static_cast<int>(save.totalDistanceTravelled * 100.0f), nullptr);
}
