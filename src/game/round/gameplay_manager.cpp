#include "game/round/gameplay_manager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "controls/controls_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/state_records.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/text_label.h"
#include "game/round/camera_follow.h"
#include "game/round/tutorial.h"
#include "presentation/expand_contract.h"
#include "save/save_manager.h"
#include "save/stored_counter.h"
#include "ui/menus_manager.h"

namespace {

// Every reset starts the end-of-round pause from here.
constexpr float kEndPause = 1.25f;
// Exiting to the menus clears the round only once the cover has had time to close.
constexpr float kExitResetDelay = 0.35f;
constexpr float kScoreUnitsPerHeight = 1.0f / GameplayManager::kHeightPerScoreUnit;
// The track is kept at least this far above the player.
constexpr float kBuildAhead = 32.0f;
// Pool 08's entries from this index on are the tall expert pieces.
constexpr int kFirstExpertPiece = 12;
constexpr float kFinishPieceSpacing = 999.0f;

// Which survival pool the next piece comes from; no pool means the starting piece.
struct SurvivalBand {
    std::vector<std::string> GameplayManager::*pool;
    bool repeatRule;
};

// The fixed band limits, by pieces already built this round.
SurvivalBand BandFor(int survivalDifficulty) {
    using G = GameplayManager;
    if (survivalDifficulty == 0) return {nullptr, false};
    if (survivalDifficulty <= 3) return {&G::arcade_pool_01, false};
    if (survivalDifficulty <= 7) return {&G::arcade_pool_02, false};
    if (survivalDifficulty <= 12) return {&G::arcade_pool_03, false};
    if (survivalDifficulty <= 20) return {&G::arcade_pool_04, true};
    if (survivalDifficulty <= 40) return {&G::arcade_pool_06, true};
    if (survivalDifficulty <= 60) return {&G::arcade_pool_07, true};
    return {&G::arcade_pool_08, true};
}

nlohmann::json RoundStateRecord() {
    using G = GameplayManager;
    return {
        {"gameOn", G::gameOn},
        {"playerStarted", G::playerStarted},
        {"currentLevelPlacement", G::currentLevelPlacement},
        {"waitATickTimer", G::waitATickTimer},
        {"waitATick", G::waitATick},
        {"currentRoundScore", G::currentRoundScore},
        {"currentRoundTime", G::currentRoundTime},
        {"currentRoundFwumps", G::currentRoundFwumps},
        {"bestScoreAnimate", G::bestScoreAnimate},
        {"restartRound", G::restartRound},
        {"survivalDifficulty", G::survivalDifficulty},
        {"exitingToMenu", G::exitingToMenu},
        {"difficultyGate01", G::difficultyGate01},
        {"difficultyGate02", G::difficultyGate02},
        {"difficultyGate03", G::difficultyGate03},
        {"difficultyGate04", G::difficultyGate04},
        {"difficultyGate05", G::difficultyGate05},
        {"wonRound", G::wonRound},
        {"powerupPresent", G::powerupPresent},
        {"powerUp_Time_active", G::powerUp_Time_active},
        {"powerUp_TimeSpeed", G::powerUp_TimeSpeed},
        {"powerUp_Weight_active", G::powerUp_Weight_active},
        {"powerUp_Weight", G::powerUp_Weight},
        {"powerUp_Power_active", G::powerUp_Power_active},
        {"powerUp_Stop_active", G::powerUp_Stop_active},
        {"powerUp_Long_active", G::powerUp_Long_active},
    };
}

// Registered with the program, so the dump lists the round state even before a scene exists.
const bool roundStateRegistered = (engine::StateRecords::Register("GameplayManager", RoundStateRecord), true);

void SetShown(const GameplayManager::Label& label, bool shown) {
    if (engine::TextLabel* text = label.Get()) text->gameObject().SetActive(shown);
}

// For the labels that must not be rewritten while their figure stands still.
void SetTextIfChanged(const GameplayManager::Label& label, const std::string& text) {
    engine::TextLabel* shown = label.Get();
    if (shown && shown->text != text) shown->text = text;
}


// The nearest integer to 100 times the distance, halves to the even neighbour.
std::string DistanceText(float distance) {
    return std::to_string(static_cast<long long>(std::nearbyint(static_cast<double>(distance) * 100.0)));
}

// Two decimals with a point, whatever the locale.
std::string TimeText(float seconds) {
    char buffer[48];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed, 2);
    return std::string(buffer, written.ptr);
}

// A mark stands for a distance only once there is one, and not for a beginner's very short ones.
bool MarksDistance(float distance) { return distance > 0 && !Tutorial::HidesDistance(distance); }

void PlaceMark(const engine::ObjectHandle& indicator, bool shown, float distance) {
    SetShown(indicator, shown);
    engine::GameObject* mark = indicator.Get();
    if (mark && shown) mark->transform.SetPosition({0.0f, distance * GameplayManager::kHeightPerScoreUnit, 0.0f});
}

// The five timed effects, in the order they are served. Two of them hold a value that other
// parts read while they run.
struct EffectKind {
    bool* active;
    engine::ObjectHandle GameplayManager::*countdownParent;
    GameplayManager::Label GameplayManager::*countdownActual;
    float GameplayManager::*howLong;
    float GameplayManager::*timer;
    float* value;
    float runningValue;
};

using G = GameplayManager;
const std::array<EffectKind, 5> kEffects = {{
    {&G::powerUp_Time_active, &G::powerUp_Time_countdownParent, &G::powerUp_Time_countdownActual,
     &G::powerUp_Time_HowLong, &G::powerUp_Time_timer, &G::powerUp_TimeSpeed, 0.4f},
    {&G::powerUp_Weight_active, &G::powerUp_Weight_countdownParent, &G::powerUp_Weight_countdownActual,
     &G::powerUp_Weight_HowLong, &G::powerUp_Weight_timer, &G::powerUp_Weight, 0.0f},
    {&G::powerUp_Power_active, &G::powerUp_Power_countdownParent, &G::powerUp_Power_countdownActual,
     &G::powerUp_Power_HowLong, &G::powerUp_Power_timer, nullptr, 0.0f},
    {&G::powerUp_Stop_active, &G::powerUp_Stop_countdownParent, &G::powerUp_Stop_countdownActual,
     &G::powerUp_Stop_HowLong, &G::powerUp_Stop_timer, nullptr, 0.0f},
    {&G::powerUp_Long_active, &G::powerUp_Long_countdownParent, &G::powerUp_Long_countdownActual,
     &G::powerUp_Long_HowLong, &G::powerUp_Long_timer, nullptr, 0.0f},
}};

// Pickups start beyond either side of the corridor and cross it.
constexpr float kPickupStartX = 8.5f;

void ClearPowerUpFlags() {
    for (const EffectKind& effect : kEffects) *effect.active = false;
}

bool AnyEffectRunning() {
    return std::any_of(kEffects.begin(), kEffects.end(), [](const EffectKind& effect) { return *effect.active; });
}

// Its countdown goes, its value is back to normal and its timer full again.
void EndEffect(GameplayManager& round, const EffectKind& effect) {
    if (effect.value) *effect.value = 1;
    SetShown(round.*effect.countdownParent, false);
    SetText(round.*effect.countdownActual, "");
    round.*effect.timer = round.*effect.howLong;
    *effect.active = false;
}

}  // namespace

void GameplayManager::ResetRecord() {
    gameOn = false;
    playerStarted = false;
    currentLevelPlacement = 0;
    waitATickTimer = 1;
    waitATick = false;
    currentRoundScore = 0;
    currentRoundTime = 0;
    currentRoundFwumps = 0;
    bestScoreAnimate = false;
    restartRound = false;
    survivalDifficulty = 0;
    exitingToMenu = false;
    difficultyGate01 = 3;
    difficultyGate02 = 7;
    difficultyGate03 = 12;
    difficultyGate04 = 20;
    difficultyGate05 = 40;
    wonRound = false;
    powerupPresent = false;
    ClearPowerUpFlags();
    powerUp_TimeSpeed = 1;
    powerUp_Weight = 1;
}

void GameplayManager::EndRound() { FinishRound(); }

void GameplayManager::RestartRound() { FinishRound(); }

void GameplayManager::FinishRound() {
    MenusManager::disableTouch = true;
    ControlsManager::ControlReset();
    UpdateStats();
    waitATick = true;
    CameraFollow::stopFollowingPlayer = true;
    gameOn = false;
}

// Memory only: the menus decide when the saved data is stored. The achievement request joins
// once the achievements exist.
void GameplayManager::UpdateStats() {
    using S = SaveManager;
    if (MenusManager::playingSurvival) RecordSurvivalDistance();
    if (MenusManager::playingChallenge && wonRound) RecordChallengeTime();
    S::totalDistanceTravelled += currentRoundScore;
    AddToCounter(S::roundsPlayed, 1);
    S::totalTimeFwumping += currentRoundTime;
    AddToCounter(S::totalFwumps, currentRoundFwumps);
}

void GameplayManager::RecordSurvivalDistance() {
    if (currentRoundScore > SaveManager::furthestDistanceTravelled) {
        SaveManager::furthestDistanceTravelled = currentRoundScore;
        bestScoreAnimate = true;
    }
    SaveManager::lastRoundTravelled = currentRoundScore;
}

// The leaderboard posts this round's time even when it is slower than the best.
void GameplayManager::RecordChallengeTime() {
    const int challenge = SaveManager::currentChallenge;
    if (float* best = SaveManager::ChallengeBestTime(challenge)) {
        if (currentRoundTime < *best) *best = currentRoundTime;
        SaveManager::bestChallengeTimes[challenge - 1] = currentRoundTime;
    }
    wonRound = false;
}

void GameplayManager::EndPowerUps() {
    for (const EffectKind& effect : kEffects) EndEffect(*this, effect);
}

// Counts only while no effect runs and no pickup crosses.
void GameplayManager::RunPickupSchedule() {
    if (AnyEffectRunning() || powerupPresent) return;
    powerUpSpawn_Timer += time().deltaTime;
    if (powerUpSpawn_Timer > powerUpSpawn_HowOften) SpawnPickup();
}

// The bag gives every kind once before any comes again.
void GameplayManager::SpawnPickup() {
    if (powerUpsToSpawn.empty()) powerUpsToSpawn = powerUps_All;
    if (powerUpsToSpawn.empty()) return;
    const std::string chosen = powerUpsToSpawn[random().Range(static_cast<int>(powerUpsToSpawn.size()))];
    const float x = random().Range(100) <= 49 ? -kPickupStartX : kPickupStartX;
    const engine::GameObject* spawn = powerUp_Spawn.Get();
    const glm::vec3 height = spawn ? spawn->transform.Position() : glm::vec3(0.0f);
    scene().Instantiate(chosen, glm::vec3(x, height.y, height.z));
    powerUpsToSpawn.erase(std::find(powerUpsToSpawn.begin(), powerUpsToSpawn.end(), chosen));
    powerUpSpawn_HowOften += powerUpSpawn_IncreasePer;
    powerupPresent = true;
    powerUpSpawn_Timer = 0;
}

// The label shows the time left before this frame's share is taken, so an effect's first
// frame reads its full length.
void GameplayManager::RunEffectTimers() {
    for (const EffectKind& effect : kEffects) {
        if (!*effect.active) continue;
        float& left = this->*effect.timer;
        if (left <= 0) {
            EndEffect(*this, effect);
            continue;
        }
        if (effect.value) *effect.value = effect.runningValue;
        SetShown(this->*effect.countdownParent, true);
        SetText(this->*effect.countdownActual, TimeText(left));
        left -= time().deltaTime;
    }
}

int GameplayManager::CurrentCharacter() const {
    const int wanted = MenusManager::playingChallenge ? SaveManager::currentChallenge : SaveManager::currentPlayer;
    if (wanted >= 0 && wanted < static_cast<int>(player.size())) return wanted;
    engine::Log::Error("GameplayManager: no character template numbered " + std::to_string(wanted) + " (" +
                       std::to_string(player.size()) + " exist); playing character 0");
    return 0;
}

void GameplayManager::StartRound() {
    const glm::vec3 start(0.0f, playerStartPosition, 0.0f);
    playerCurrent = scene().Instantiate(player.at(CurrentCharacter()), start).Handle();
    PlaceMarks();
    if (MenusManager::playingChallenge) currentChallengePieces = ChallengePieces(SaveManager::currentChallenge);
    CameraFollow::startFollowingPlayer = true;
    ControlsManager::SetIsControllerConnected();
    gameOn = true;
}

void GameplayManager::ResetRound() {
    DestroyTrack();
    CameraFollow::resetCamera = true;
    ShowPlayGroup();
    powerUpsToSpawn = powerUps_All;
    powerupPresent = false;
    EndPowerUps();
    powerUpSpawn_Timer = 5;
    powerUpSpawn_HowOften = powerUpSpawn_HowOftenStart;
    bestScoreAnimate = false;
    PulseBestDistance(false);
    SetShown(menuButtons, false);
    SetShown(bestScoreFlasher, false);
    howManyPiecesToBuild = 3;
    currentLevelPlacement = 0;
    challengePiece = -1;
    currentChallengePieces.clear();
    wonRound = false;
    waitATickTimer = kEndPause;
    beatLastScore = false;
    beatBestScore = false;
    beatFlashing = false;
    currentRoundScore = 0;
    currentRoundTime = 0;
    currentRoundFwumps = 0;
    survivalDifficulty = 0;
    playerStarted = false;
    Tutorial::restart_tutorials = true;
}

void GameplayManager::DestroyTrack() {
    engine::GameObject* container = levelPiecesParent.Get();
    if (!container) return;
    for (engine::GameObject* child : container->Children()) scene().Destroy(*child);
}

// Only the mode's own figure shows during play; the end screen adds the rest.
void GameplayManager::ShowPlayGroup() {
    const engine::ObjectHandle* playGroup = MenusManager::playingSurvival    ? &statsUI_CurrentScore
                                            : MenusManager::playingChallenge ? &statsUI_challenge_CurrentTime
                                                                             : nullptr;
    for (const engine::ObjectHandle* group :
         {&statsUI_CurrentScore, &statsUI_CurrentTime, &statsUI_TotalFwumps, &statsUI_Best_Distance,
          &statsUI_challenge_CurrentTime, &statsUI_challenge_TotalFwumps, &statsUI_challenge_Best_Time}) {
        SetShown(*group, group == playGroup);
    }
}

// The last mark only where it says something the best mark does not.
void GameplayManager::PlaceMarks() {
    using S = SaveManager;
    const bool survival = MenusManager::playingSurvival;
    const float best = S::furthestDistanceTravelled;
    const float last = S::lastRoundTravelled;
    PlaceMark(bestRoundIndicator, survival && MarksDistance(best), best);
    PlaceMark(lastRoundIndicator, survival && MarksDistance(last) && last != best, last);
}

void GameplayManager::Update() {
    ShowShareButton();
    if (exitingToMenu) {
        Invoke("ResetRound", &GameplayManager::ResetRound, kExitResetDelay);
        exitingToMenu = false;
    }
    ServeRestartRequest();
    if (bestScoreAnimate) {
        PulseBestDistance(true);
        bestScoreAnimate = false;
    }
    if (waitATick) CountEndPause();
    if (!gameOn) {
        EndPowerUps();
        SetShown(beatFlasher, false);
        return;
    }
    PlayRound();
}

// Devices without a share sheet hide it; builds not named here keep what the scene gave.
void GameplayManager::ShowShareButton() {
    using M = MenusManager;
    if (M::playingChallenge) {
        SetShown(share_Button, false);
    } else if (M::playingSurvival) {
        if (M::platform_steam || M::platform_android || M::platform_ios) {
            SetShown(share_Button, true);
        } else if (M::platform_switch || M::platform_androidTV) {
            SetShown(share_Button, false);
        }
    }
}

void GameplayManager::ServeRestartRequest() {
    if (!restartRound || !MenusManager::transitionCovering) return;
    ResetRound();
    StartRound();
    restartRound = false;
}

// Stopped, the group comes back to its resting size.
void GameplayManager::PulseBestDistance(bool on) {
    engine::GameObject* group = statsUI_Best_Distance.Get();
    ExpandContract* pulse = group ? group->GetComponent<ExpandContract>() : nullptr;
    if (!pulse) return;
    pulse->SetEnabled(on);
    if (!on) group->transform.localScale = glm::vec3(pulse->lowScale);
}

void GameplayManager::CountEndPause() {
    waitATickTimer -= time().deltaTime;
    if (waitATickTimer >= 0) return;
    SetShown(menuButtons, true);
    ShowEndStatistics();
    MenusManager::disableTouch = false;
    waitATick = false;
}

void GameplayManager::ShowEndStatistics() {
    if (MenusManager::playingSurvival) {
        for (const engine::ObjectHandle* group :
             {&statsUI_CurrentScore, &statsUI_CurrentTime, &statsUI_TotalFwumps, &statsUI_Best_Distance}) {
            SetShown(*group, true);
        }
        SetTextIfChanged(bestDistanceText, DistanceText(SaveManager::furthestDistanceTravelled));
    }
    if (MenusManager::playingChallenge) {
        for (const engine::ObjectHandle* group :
             {&statsUI_challenge_CurrentTime, &statsUI_challenge_TotalFwumps, &statsUI_challenge_Best_Time}) {
            SetShown(*group, true);
        }
        ShowBestTime();
    }
}

// A challenge never won has no time to show: the incomplete label stands in for it.
void GameplayManager::ShowBestTime() {
    static const std::string neverWon = TimeText(kNeverWon);
    const float* best = SaveManager::ChallengeBestTime(SaveManager::currentChallenge);
    const std::string text = TimeText(best ? *best : kNeverWon);
    SetShown(besttimeText_challengeIncomplete, text == neverWon);
    SetTextIfChanged(besttimeText_challenge, text == neverWon ? std::string() : text);
}

void GameplayManager::PlayRound() {
    const engine::GameObject* playerObject = playerCurrent.Get();
    if (MenusManager::playingSurvival) {
        if (playerObject) FollowScore(*playerObject);
        ShowSurvivalLabels();
    }
    if (MenusManager::playingChallenge) ShowChallengeLabels();
    if (playerObject) {
        if (MenusManager::playingSurvival) CheckMarks(*playerObject);
        RunClock(*playerObject);
    }
    PlaceMenuButtonsInView();
    BuildTrack();
}

// The score follows the player down again; at or below the start it keeps its last value.
void GameplayManager::FollowScore(const engine::GameObject& playerObject) {
    const float distance = (playerObject.transform.localPosition.y - playerStartPosition) * kScoreUnitsPerHeight;
    if (distance > 0) currentRoundScore = distance;
}

void GameplayManager::ShowSurvivalLabels() {
    SetTextIfChanged(currentRoundScoreText, DistanceText(currentRoundScore));
    SetTextIfChanged(currentRoundFwumpsText, std::to_string(currentRoundFwumps));
}

void GameplayManager::ShowChallengeLabels() {
    SetTextIfChanged(currentRoundTimeText_challenge, TimeText(currentRoundTime));
    SetTextIfChanged(currentRoundFwumpsText_challenge, std::to_string(currentRoundFwumps));
}

// Measured from the player itself, so a mark goes as soon as the climb passes it, even while the
// score stands still after a fall.
void GameplayManager::CheckMarks(const engine::GameObject& playerObject) {
    using S = SaveManager;
    const float climbed = (playerObject.transform.localPosition.y - playerStartPosition) * kScoreUnitsPerHeight;
    const auto passed = [climbed](float mark) { return MarksDistance(mark) && mark < climbed; };
    if (!beatLastScore && passed(S::lastRoundTravelled) && S::lastRoundTravelled != S::furthestDistanceTravelled) {
        BeatMark(lastRoundIndicator, lastRoundBeatParticle);
        beatLastScore = true;
    }
    // The best-score music joins once the music director exists.
    if (!beatBestScore && passed(S::furthestDistanceTravelled)) {
        BeatMark(bestRoundIndicator, bestRoundBeatParticle);
        SetShown(bestScoreFlasher, true);
        beatBestScore = true;
    }
}

// The smash and beat sounds and the short vibration join once their players exist.
void GameplayManager::BeatMark(const engine::ObjectHandle& indicator, const std::string& particle) {
    engine::GameObject* mark = indicator.Get();
    if (!mark) return;
    mark->SetActive(false);
    if (!particle.empty()) scene().Instantiate(particle, mark->transform.Position(), levelPiecesParent.Get());
}

void GameplayManager::RunClock(const engine::GameObject& playerObject) {
    if (!playerStarted) {
        StartClockOnFirstRise(playerObject);
        return;
    }
    currentRoundTime += time().deltaTime;
    ShowClock();
    if (MenusManager::playingSurvival) RunPickupSchedule();
    RunEffectTimers();
}

// Both time labels every frame: the clock moves in every one of them.
void GameplayManager::ShowClock() {
    SetText(currentRoundTimeText, TimeText(currentRoundTime));
    SetText(currentRoundTimeText_challenge, TimeText(currentRoundTime));
    if (!beatFlashing) {
        SetShown(beatFlasher, true);
        beatFlashing = true;
    }
}

// The clock therefore starts in the frame after the first rise.
void GameplayManager::StartClockOnFirstRise(const engine::GameObject& playerObject) {
    if (playerObject.transform.Position().y > playerStartPosition) playerStarted = true;
}

void GameplayManager::PlaceMenuButtonsInView() {
    engine::GameObject* buttons = menuButtons.Get();
    const engine::Camera* camera = engine().render().MainCamera();
    if (!buttons || !camera) return;
    buttons->transform.SetPosition(camera->ViewportToWorldPoint({0.5f, 0.5f, 1.0f}));
}

void GameplayManager::BuildTrack() {
    whereToBuild = glm::vec3(0.0f, currentLevelPlacement, 0.0f);
    if (howManyPiecesToBuild > 0) {
        if (MenusManager::playingSurvival) BuildSurvivalPiece();
        if (MenusManager::playingChallenge) BuildChallengePiece();
        howManyPiecesToBuild -= 1;
    }
    const engine::GameObject* playerObject = playerCurrent.Get();
    if (playerObject && currentLevelPlacement - playerObject->transform.localPosition.y <= kBuildAhead) {
        howManyPiecesToBuild += 1;
    }
}

void GameplayManager::BuildSurvivalPiece() {
    const SurvivalBand band = BandFor(survivalDifficulty);
    float spacing = easyPieceSpacing;
    if (!band.pool) {
        PlacePiece(startingPiece);
    } else {
        const std::vector<std::string>& pool = this->*band.pool;
        randomPiece = random().Range(static_cast<int>(pool.size()));
        if (band.repeatRule && randomPiece == lastPiece) randomPiece = randomPiece == 0 ? 1 : randomPiece - 1;
        // The loader guarantees the pools' sizes; an empty one here is a test scene without track.
        if (randomPiece < static_cast<int>(pool.size())) PlacePiece(pool[randomPiece]);
        if (band.pool == &GameplayManager::arcade_pool_08 && randomPiece >= kFirstExpertPiece) {
            spacing = expertPieceSpacing;
        }
    }
    currentLevelPlacement += spacing;
    lastPiece = randomPiece;
    survivalDifficulty += 1;
}

void GameplayManager::BuildChallengePiece() {
    if (challengePiece == -1) {
        PlacePiece(startingPiece);
        currentLevelPlacement += challengePieceSpacing;
        challengePiece = 0;
    } else if (challengePiece < static_cast<int>(currentChallengePieces.size())) {
        PlacePiece(currentChallengePieces[challengePiece]);
        currentLevelPlacement += challengePieceSpacing;
        challengePiece += 1;
    } else {
        // Far above everything: no later request is ever needed.
        PlacePiece(challengeFinishPiece);
        currentLevelPlacement += kFinishPieceSpacing;
    }
}

void GameplayManager::PlacePiece(const std::string& piece) {
    if (!piece.empty()) scene().Instantiate(piece, whereToBuild, levelPiecesParent.Get());
}

const std::vector<std::string>& GameplayManager::ChallengePieces(int challenge) const {
    static const std::vector<std::string> none;
    const bool known = challenge >= 1 && challenge <= static_cast<int>(kChallengePieceLists.size());
    return known ? this->*kChallengePieceLists[challenge - 1] : none;
}
