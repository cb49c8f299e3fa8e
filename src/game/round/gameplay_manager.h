#pragma once

#include <array>

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "game/game_component.h"
#include "engine/core/object_handle.h"
#include "game/round/power_up_effects.h"
#include "online/score_data.h"

namespace engine {
class TextLabel;
}

// Runs a round of play; the round state it drives is the game's RoundState.
class GameplayManager : public GameComponent {
public:
    using Label = engine::ComponentRef<engine::TextLabel>;

    // Character templates by character number.
    std::vector<std::string> player;
    engine::ObjectHandle playerCurrent;
    float playerStartPosition = -3;
    engine::ObjectHandle levelPiecesParent;
    std::string startingPiece;
    // Survival's piece right above the start, the one a new player learns on.
    std::string firstClimbPiece;
    // Survival pools of piece templates; no band draws from pool 05.
    std::vector<std::string> arcade_pool_01, arcade_pool_02, arcade_pool_03, arcade_pool_04, arcade_pool_05,
        arcade_pool_06, arcade_pool_07, arcade_pool_08;
    int randomPiece = 0;
    int lastPiece = 500;
    float easyPieceSpacing = 8;
    float expertPieceSpacing = 32;
    float howManyPiecesToBuild = 3;
    glm::vec3 whereToBuild{0.0f};
    engine::ObjectHandle statsUI_CurrentScore, statsUI_CurrentTime, statsUI_TotalFwumps, statsUI_Best_Distance;
    Label currentRoundScoreText, currentRoundTimeText, currentRoundFwumpsText, bestDistanceText;
    engine::ObjectHandle statsUI_challenge_CurrentTime, statsUI_challenge_TotalFwumps, statsUI_challenge_Best_Time;
    Label currentRoundTimeText_challenge, currentRoundFwumpsText_challenge, besttimeText_challenge;
    // Stands in for the best time of a challenge never won.
    Label besttimeText_challengeIncomplete;
    engine::ObjectHandle lastRoundIndicator, bestRoundIndicator;
    std::string lastRoundBeatParticle, bestRoundBeatParticle;
    engine::ObjectHandle bestScoreFlasher;
    bool beatLastScore = false;
    bool beatBestScore = false;
    // Templates carrying a FriendScoreMarker.
    std::string friendScorePrefab, orvoScorePrefab;
    engine::ObjectHandle beatFlasher;
    bool beatFlashing = false;
    engine::ObjectHandle menuButtons;
    engine::ObjectHandle share_Button;
    // The piece list of the challenge being played; empty outside a challenge round.
    std::vector<std::string> currentChallengePieces;
    // The twelve challenges' piece lists, in climbing order.
    std::vector<std::string> challenge_01, challenge_02, challenge_03, challenge_04, challenge_05, challenge_06,
        challenge_07, challenge_08, challenge_09, challenge_10, challenge_11, challenge_12;
    int challengePiece = -1;
    float challengePieceSpacing = 8;
    std::string challengeFinishPiece;
    // Its world height and depth are where pickups cross.
    engine::ObjectHandle powerUp_Spawn;
    // One pickup template per kind, and the bag of those not yet drawn in this cycle.
    std::vector<std::string> powerUps_All, powerUpsToSpawn;
    // Per effect, in the order of kPowerUpEffects: its countdown group and label, its length
    // and the seconds left.
    struct PowerUpTimer {
        engine::ObjectHandle countdownParent;
        Label countdownActual;
        float HowLong = 8;
        float timer = 0;
    };
    std::array<PowerUpTimer, kPowerUpEffectCount> powerUps;
    float powerUpSpawn_HowOftenStart = 15;
    float powerUpSpawn_HowOften = 0;
    float powerUpSpawn_IncreasePer = 5;
    float powerUpSpawn_Timer = 5;

    static void EndRound(GameContext& game);
    static void RestartRound(GameContext& game);
    static void UpdateStats(GameContext& game);

    void StartRound();
    void ResetRound();
    // The answer to the friends' scores asked for at a survival round's start: their marks and
    // the maker's.
    void SpawnFriendMarkers(bool success, const std::vector<ScoreData>& scoreData, const std::string& errorMsg);

    void Update() override;

private:
    // What EndRound and RestartRound share; only EndRound posts the score.
    static void FinishRound(GameContext& game);
    // Ends every effect: flags, countdowns and the two effect values.
    void EndPowerUps();
    void EndEffect(const PowerUpEffectDescription& effect);
    void RunPickupSchedule();
    void SpawnPickup();
    void RunEffectTimers();

    static void RecordSurvivalDistance(GameContext& game);
    static void RecordChallengeTime(GameContext& game);

    void ShowShareButton();
    void ServeRestartRequest();
    void PulseBestDistance(bool on);
    void CountEndPause();
    void ShowEndStatistics();
    void ShowBestTime();
    void ShowPlayGroup();
    void PlaceMarks();
    void AskForFriendsScores();
    void PlaceScoreMarker(const std::string& prefab, float distance, const std::string& name);
    void PlayRound();
    void FollowScore(const engine::GameObject& playerObject);
    void ShowSurvivalLabels();
    void ShowChallengeLabels();
    void CheckMarks(const engine::GameObject& playerObject);
    void BeatMark(const engine::ObjectHandle& indicator, const std::string& particle);
    void RunClock(const engine::GameObject& playerObject);
    void ShowClock();
    void StartClockOnFirstRise(const engine::GameObject& playerObject);
    void PlaceMenuButtonsInView();
    void BuildTrack();
    void BuildSurvivalPiece();
    void BuildChallengePiece();
    void PlacePiece(const std::string& piece);
    const std::vector<std::string>& ChallengePieces(int challenge) const;
    void DestroyTrack();
    int CurrentCharacter() const;
};

// The pools and the challenge lists in number order, for code that reaches them by number.
inline constexpr std::array kArcadePools = {
    &GameplayManager::arcade_pool_01, &GameplayManager::arcade_pool_02, &GameplayManager::arcade_pool_03,
    &GameplayManager::arcade_pool_04, &GameplayManager::arcade_pool_05, &GameplayManager::arcade_pool_06,
    &GameplayManager::arcade_pool_07, &GameplayManager::arcade_pool_08,
};
inline constexpr std::array kChallengePieceLists = {
    &GameplayManager::challenge_01, &GameplayManager::challenge_02, &GameplayManager::challenge_03,
    &GameplayManager::challenge_04, &GameplayManager::challenge_05, &GameplayManager::challenge_06,
    &GameplayManager::challenge_07, &GameplayManager::challenge_08, &GameplayManager::challenge_09,
    &GameplayManager::challenge_10, &GameplayManager::challenge_11, &GameplayManager::challenge_12,
};
