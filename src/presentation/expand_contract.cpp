#include "presentation/expand_contract.h"

#include "engine/core/game_object.h"
#include "presentation/swing_step.h"
#include "ui/menus_manager.h"

void ExpandContract::Start() { thingToShrink = gameObject().Handle(); }

void ExpandContract::Update() {
    engine::GameObject* target = thingToShrink.Get();
    if (!target) return;
    glm::vec3& scale = target->transform.localScale;
    if (useGlobal) {
        scale.x = game().menu.growSize;
        return;
    }
    const float step = speed * game().menu.scaler;
    if (shrinkAll) {
        PulseAll(scale, step);
        return;
    }
    // One direction for all axes: a turn made on x already holds for y and z in this frame.
    if (shrinkX) PulseAxis(scale.x, step);
    if (shrinkY) PulseAxis(scale.y, step);
    if (shrinkZ) PulseAxis(scale.z, step);
}

// The y axis decides for all three; the frame of a turn leaves the scale as it is.
void ExpandContract::PulseAll(glm::vec3& scale, float step) {
    if (grow) {
        if (highScale >= scale.y) {
            scale += glm::vec3(step);
        } else {
            grow = false;
        }
    } else if (lowScale <= scale.y) {
        scale -= glm::vec3(step);
    } else {
        grow = true;
    }
}

void ExpandContract::PulseAxis(float& axis, float step) { SwingStep(axis, grow, lowScale, highScale, step); }
