#pragma once

// How every character moves; shared by the thirteen templates.
//
// A fwump is a continuous force of meter × 5 over one 0.02 s step. The body is light and damped,
// with little gravity: a fwump shoots it up, it glides to a stop within about a second and then
// sinks slowly, at about 0.3 units per second (gravity 1.8 ÷ drag 6):
// - a full-meter fwump straight up from rest lifts it about 8.7 units (nine tenths of that within
//   0.4 s), and 4.7 s later it has sunk only about 1 unit;
// - a fwump at the meter's bottom (0.1) lifts it about 0.75 units.
// The hang is what makes the patient climb work: the aim and the meter line up for a straight
// full fwump only every 4.7 s or so (their cycles beat against each other, and both restart at a
// fwump), and that fwump must carry the character clear of the rear barrier until the next one.
//
// While growing in (about 2.7 s) the character has scale 0 and so no shape: its body is held
// still (not simulated) until it can fwump. A ledge on the starting piece catches it just below
// its start when it is released.
#include "engine/core/time.h"

namespace character_tuning {

// Speed a full-meter fwump gives the body, units per second, before drag and gravity act.
inline constexpr float kFullFwumpSpeed = 54.0f;
// The push of a full meter (the player's boostSpeed) over one fixed step.
inline constexpr float kFullFwumpForce = 5.0f;
inline constexpr float kFixedStep = engine::Time::kFixedDeltaTime;
inline constexpr float kMass = kFullFwumpForce * kFixedStep / kFullFwumpSpeed;
// Times the world's 9.81: about 1.8 units per second squared.
inline constexpr float kGravityScale = 1.8f / 9.81f;
inline constexpr float kLinearDrag = 6.0f;

// Templates are drawn at the grown scale (0.195): 1 world unit is about 5.1 local units.
inline constexpr float kBodyRadius = 2.4f;  // about 0.47 world units

}  // namespace character_tuning
