#pragma once

// How every character moves; shared by the thirteen templates.
//
// A fwump is a continuous force of meter × 5 over one 0.02 s step. The body is light and heavily
// damped, so a fwump shoots it up fast, it stops within a fraction of a second and then sinks at
// a steady speed of about 7.5 units per second (gravity 60 ÷ drag 8):
// - a full-meter fwump straight up from rest lifts it about 8 units and it is back where it
//   started about 1.55 s later;
// - a fwump at the meter's bottom (0.1) lifts it only about 0.3 units. A lift grows faster than
//   the push with any drag or none, so a tenth of the push can never give the eighth of the
//   height that "about 1" would mean while the full fwump stays near 8 and falls back in 1.5 s;
//   we keep the full fwump and its timing, which decide how the 8-unit pieces climb.
//
// While growing in (about 2.7 s) the character has scale 0 and so no shape: its body is held
// still (not simulated) until it can fwump. A ledge on the starting piece catches it just below
// its start when it is released.
namespace character_tuning {

// Speed a full-meter fwump gives the body, units per second, before drag and gravity act.
inline constexpr float kFullFwumpSpeed = 86.0f;
// The push of a full meter (the player's boostSpeed) over one fixed step.
inline constexpr float kFullFwumpForce = 5.0f;
inline constexpr float kFixedStep = 0.02f;
inline constexpr float kMass = kFullFwumpForce * kFixedStep / kFullFwumpSpeed;
// Times the world's 9.81: about 60 units per second squared.
inline constexpr float kGravityScale = 60.0f / 9.81f;
inline constexpr float kLinearDrag = 8.0f;

// Templates are drawn at the grown scale (0.195): 1 world unit is about 5.1 local units.
inline constexpr float kBodyRadius = 2.4f;  // about 0.47 world units

}  // namespace character_tuning
