#include "game/round/gameplay_manager.h"

#include <array>
#include <string>

#include "controls/controls_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/state_records.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "game/round/camera_follow.h"
#include "game/round/tutorial.h"
#include "save/save_manager.h"
#include "ui/menus_manager.h"

namespace {

// Every reset starts the end-of-round pause from here.
constexpr float kEndPause = 1.25f;
// Exiting to the menus clears the round only once the cover has had time to close.
constexpr float kExitResetDelay = 0.35f;
// A survival distance unit is this many world units of height.
constexpr float kScoreUnitsPerHeight = 0.25f;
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

void SetShown(const engine::ObjectHandle& handle, bool shown) {
    if (engine::GameObject* object = handle.Get()) object->SetActive(shown);
}

void ClearPowerUpFlags() {
    GameplayManager::powerUp_Time_active = false;
    GameplayManager::powerUp_Weight_active = false;
    GameplayManager::powerUp_Power_active = false;
    GameplayManager::powerUp_Stop_active = false;
    GameplayManager::powerUp_Long_active = false;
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

// The round's figures join the saved data together with the statistics display.
void GameplayManager::UpdateStats() {}

void GameplayManager::EndPowerUps() {
    ClearPowerUpFlags();
    powerUp_TimeSpeed = 1;
    powerUp_Weight = 1;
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
    if (MenusManager::playingChallenge) currentChallengePieces = ChallengePieces(SaveManager::currentChallenge);
    CameraFollow::startFollowingPlayer = true;
    ControlsManager::SetIsControllerConnected();
    gameOn = true;
}

void GameplayManager::ResetRound() {
    DestroyTrack();
    CameraFollow::resetCamera = true;
    ClearPowerUpFlags();
    powerupPresent = false;
    powerUp_TimeSpeed = 1;
    bestScoreAnimate = false;
    SetShown(menuButtons, false);
    howManyPiecesToBuild = 3;
    currentLevelPlacement = 0;
    challengePiece = -1;
    currentChallengePieces.clear();
    wonRound = false;
    waitATickTimer = kEndPause;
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

void GameplayManager::Update() {
    if (exitingToMenu) {
        Invoke("ResetRound", &GameplayManager::ResetRound, kExitResetDelay);
        exitingToMenu = false;
    }
    ServeRestartRequest();
    // The best-distance pulse joins with the statistics display; the request is served here.
    bestScoreAnimate = false;
    if (waitATick) CountEndPause();
    if (!gameOn) {
        EndPowerUps();
        return;
    }
    if (const engine::GameObject* playerObject = playerCurrent.Get()) {
        if (MenusManager::playingSurvival) FollowScore(*playerObject);
        if (playerStarted) {
            currentRoundTime += time().deltaTime;
        } else {
            StartClockOnFirstRise(*playerObject);
        }
    }
    PlaceMenuButtonsInView();
    BuildTrack();
}

void GameplayManager::ServeRestartRequest() {
    if (!restartRound || !MenusManager::transitionCovering) return;
    ResetRound();
    StartRound();
    restartRound = false;
}

void GameplayManager::CountEndPause() {
    waitATickTimer -= time().deltaTime;
    if (waitATickTimer >= 0) return;
    SetShown(menuButtons, true);
    MenusManager::disableTouch = false;
    waitATick = false;
}

// The score follows the player down again; at or below the start it keeps its last value.
void GameplayManager::FollowScore(const engine::GameObject& playerObject) {
    const float distance = (playerObject.transform.localPosition.y - playerStartPosition) * kScoreUnitsPerHeight;
    if (distance > 0) currentRoundScore = distance;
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
