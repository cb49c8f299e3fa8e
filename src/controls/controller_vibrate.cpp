/*
 * Plays one vibration per event and ends gamepad rumbles itself. The static Vibrate finds the
 * component that Awake registered in the game context; Update then counts the rumble down.
 */
#include "controls/controller_vibrate.h"

#include "engine/core/time.h"
#include "engine/device/device_services.h"

namespace {

struct Rumble {
    float lowStrength;
    float highStrength;
};

constexpr Rumble kFullRumble{1.0f, 1.0f};
constexpr Rumble kSmallRumble{0.3f, 0.55f};

}  // namespace

void ControllerVibrate::Vibrate(GameContext& game, bool small) {
    if (ControllerVibrate* instance = game.controllerVibrate) instance->Vibrate(small);
}

void ControllerVibrate::Awake() {
    game().controllerVibrate = this;
    vibrating = false;
}

void ControllerVibrate::OnDestroy() {
    // Cleared only if still ours, so a successor that has already registered stays reachable.
    if (game().controllerVibrate == this) game().controllerVibrate = nullptr;
}

void ControllerVibrate::Update() {
    if (!vibrating) return;
    vibrateTimer += time().deltaTime;
    if (vibrateTimer < vibrateLength) return;
    game().Services().haptics->VibrateGamepad(0.0f, 0.0f, 0.0f);
    vibrateTimer = 0;
    vibrating = false;
}

void ControllerVibrate::Vibrate(bool small) {
    if (game().save.vibrate != 1) return;
    engine::HapticsService& haptics = *game().Services().haptics;
    if (game().menu.platform_android || game().menu.platform_ios) {
        // The phone call carries its own duration, so `vibrating` stays unset and Update has
        // nothing to stop.
        haptics.Vibrate(kPhoneVibrationSeconds);
        return;
    }
    const Rumble rumble = small ? kSmallRumble : kFullRumble;
    haptics.VibrateGamepad(rumble.lowStrength, rumble.highStrength, vibrateLength);
    // A new rumble during an old one restarts the full length.
    vibrateTimer = 0;
    vibrating = true;
}
