#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object_handle.h"

// Runs a round of play; its statics are the process-wide round state.
class GameplayManager : public engine::Component {
public:
    static inline bool gameOn = false;
    static inline bool playerStarted = false;
    static inline float currentLevelPlacement = 0;
    static inline float waitATickTimer = 1;
    static inline bool waitATick = false;
    static inline float currentRoundScore = 0;
    static inline float currentRoundTime = 0;
    static inline int currentRoundFwumps = 0;
    static inline bool bestScoreAnimate = false;
    static inline bool restartRound = false;
    static inline int survivalDifficulty = 0;
    static inline bool exitingToMenu = false;
    static inline int difficultyGate01 = 3;
    static inline int difficultyGate02 = 7;
    static inline int difficultyGate03 = 12;
    static inline int difficultyGate04 = 20;
    static inline int difficultyGate05 = 40;
    static inline bool wonRound = false;
    static inline bool powerupPresent = false;
    static inline bool powerUp_Time_active = false;
    static inline float powerUp_TimeSpeed = 1;
    static inline bool powerUp_Weight_active = false;
    static inline float powerUp_Weight = 1;
    static inline bool powerUp_Power_active = false;
    static inline bool powerUp_Stop_active = false;
    static inline bool powerUp_Long_active = false;

    // Character templates by character number.
    std::vector<std::string> player;
    engine::ObjectHandle playerCurrent;
    float playerStartPosition = -3;
    engine::ObjectHandle levelPiecesParent;
    std::string startingPiece;
    int randomPiece = 0;
    int lastPiece = 500;
    float easyPieceSpacing = 8;
    float expertPieceSpacing = 32;
    float howManyPiecesToBuild = 3;
    glm::vec3 whereToBuild{0.0f};
    engine::ObjectHandle menuButtons;
    int challengePiece = -1;
    float challengePieceSpacing = 8;

    // The round state as it is when the program starts (tests use it as a fresh launch).
    static void ResetRecord();

    static void EndRound();
    static void RestartRound();
    static void UpdateStats();

    void StartRound();
    void ResetRound();

    void Update() override;

private:
    // What EndRound and RestartRound share; only EndRound posts the score.
    static void FinishRound();
    static void EndPowerUps();

    void ServeRestartRequest();
    void CountEndPause();
    void FollowScore(const engine::GameObject& playerObject);
    void StartClockOnFirstRise(const engine::GameObject& playerObject);
    void PlaceMenuButtonsInView();
    void BuildTrack();
    void DestroyTrack();
    int CurrentCharacter() const;
};
