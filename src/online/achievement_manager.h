#pragma once

#include <array>
#include <string>

#include "game/game_component.h"
#include "online/callback_guard.h"
#include "online/online_configuration.h"

// The twenty achievements: evaluated from the saved data when a round has ended or every
// character was unlocked at once, reported to the platform's achievement service, and recorded
// in the saved data once the service took them (stored with the next save). On Epic Online
// Services it posts four lifetime statistics instead, from which the service makes its own.
class AchievementManager : public GameComponent {
public:
    // A report was taken and its flag is not recorded yet.
    bool hit = false;
    // Titles by achievement number; 0 is the empty text.
    std::array<std::string, kAchievementCount + 1> achievement;

    void Start() override;
    void Update() override;

    void AchievementCheck();

private:
    void Report(int number);
    void PostEpicStatistics();

    CallbackGuard guard;
};
