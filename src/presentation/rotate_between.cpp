/*
 * Advances the angle by one swing step, scaled by the menu's `scaler`, and overwrites the object's
 * local rotation with it.
 */
#include "presentation/rotate_between.h"

#include "engine/core/game_object.h"
#include "presentation/swing_step.h"

void RotateBetween::Update() {
    SwingStep(currentRotation, rotatingLeft, rotationMin, rotationMax, rotationSpeed * menu().scaler);
    transform().localRotation = engine::RotationAboutZ(currentRotation);
}
