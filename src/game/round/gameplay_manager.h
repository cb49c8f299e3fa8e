#pragma once

#include "engine/core/component.h"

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
};
