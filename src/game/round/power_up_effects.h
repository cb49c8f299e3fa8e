#pragma once

#include <array>
#include <cstddef>

#include "game/round/round_state.h"

// The five timed effects a pickup can start, in the order the round serves them.
enum class PowerUpEffect { Time, Weight, Power, Stop, Long };
inline constexpr std::size_t kPowerUpEffectCount = 5;

// What the round, its countdown display and the cancelling rules know of one effect.
struct PowerUpEffectDescription {
    PowerUpEffect effect;
    const char* name;
    bool RoundState::*active;
    // The value other parts read while it runs, and that value; null where it holds none.
    float RoundState::*value;
    float runningValue;
};

inline constexpr std::array<PowerUpEffectDescription, kPowerUpEffectCount> kPowerUpEffects = {{
    {PowerUpEffect::Time, "Time", &RoundState::powerUp_Time_active, &RoundState::powerUp_TimeSpeed, 0.4f},
    {PowerUpEffect::Weight, "Weight", &RoundState::powerUp_Weight_active, &RoundState::powerUp_Weight, 0.0f},
    {PowerUpEffect::Power, "Power", &RoundState::powerUp_Power_active, nullptr, 0.0f},
    {PowerUpEffect::Stop, "Stop", &RoundState::powerUp_Stop_active, nullptr, 0.0f},
    {PowerUpEffect::Long, "Long", &RoundState::powerUp_Long_active, nullptr, 0.0f},
}};

inline constexpr std::size_t IndexOf(PowerUpEffect effect) { return static_cast<std::size_t>(effect); }
