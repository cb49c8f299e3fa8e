#pragma once

// One step of a value swinging between two bounds: it moves while it has not passed the bound it
// heads for, and turns without moving in the step after it has, so a turn costs a step and the
// value may pass a bound by one step.
inline void SwingStep(float& value, bool& rising, float low, float high, float step) {
    if (rising) {
        if (value <= high) {
            value += step;
        } else {
            rising = false;
        }
    } else if (value >= low) {
        value -= step;
    } else {
        rising = true;
    }
}
