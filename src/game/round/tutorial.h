#pragma once

#include "engine/core/component.h"

// Hints for new players. The statics are the tutorial state of this launch (never saved);
// the one instance in the scene switches the hints off after enough deaths.
class Tutorial : public engine::Component {
public:
    static inline bool tutorial = true;
    // Deaths since launch, counted up to 6.
    static inline int roundsPlayedSinceOpened = 0;
    // Kind-1 hazards that have shown their hint since the last restart.
    static inline int enemy01_tutorial = 0;
    static inline bool restart_tutorials = false;

    // The tutorial state as it is when the program starts (tests use it as a fresh launch).
    static void ResetRecord();

    // A death of the player; wins do not count.
    static void CountDeath();
    // While the hints are on, a beginner's very short distances get no mark on the track.
    static bool HidesDistance(float distance);

    void Update() override;

private:
    static bool DeathsUsedUp();
};
