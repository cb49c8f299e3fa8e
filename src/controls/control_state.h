/*
 * Holds the shared input record that one side raises signals in and the other side reads and
 * clears. The field list is a macro so that the declarations and the dump come from the same rows
 * and cannot drift apart.
 */
#pragma once

#include "engine/core/record_fields.h"
#include <string>

// The control signals and input modes. A raised signal stays up until a consumer calls
// ControlReset.
#define FWUMP_CONTROL_STATE_FIELDS(FIELD) \
    FIELD(std::string, abutton, "A Button")          \
    FIELD(std::string, bbutton, "B Button")          \
    FIELD(std::string, startbutton, "Start Button")  \
    FIELD(std::string, dpadVert, "VerticalDpad")     \
    FIELD(std::string, dpadHori, "HorizontalDpad")   \
    FIELD(bool, usingController, false)              \
    FIELD(bool, usingTouch, true)                    \
    FIELD(bool, startedRoundWithController, false)   \
    FIELD(bool, control_Left, false)                 \
    FIELD(bool, control_Right, false)                \
    FIELD(bool, control_Up, false)                   \
    FIELD(bool, control_Down, false)                 \
    FIELD(bool, control_Confirm, false)              \
    FIELD(bool, control_B_button, false)             \
    FIELD(bool, control_Back, false)                 \
    FIELD(bool, control_Start, false)                \
    FIELD(float, menuMovementDelayTimer, 0)          \
    FIELD(bool, mouseVisible, true)                  \
    FIELD(bool, canEnterKCode, false)

// The button and axis strings are input names passed to the input system; the control_ flags are
// the signals, and the rest are modes and the repeat timer.
struct ControlState {
    static constexpr const char* kOwner = "ControlsManager";

    FWUMP_CONTROL_STATE_FIELDS(FWUMP_DECLARE_FIELD)
    FWUMP_RECORD_DUMP(FWUMP_CONTROL_STATE_FIELDS)

    // Clears every signal and restarts the movement delay.
    void ControlReset() {
        // A new signal must be added here by hand, since the field list does not reach this
        // method. Modes such as usingController and canEnterKCode keep their values.
        control_Left = control_Right = control_Up = control_Down = false;
        control_Confirm = control_B_button = control_Back = control_Start = false;
        // Directions are read again only once this has grown back to the movement delay, which
        // paces a held direction in menus.
        menuMovementDelayTimer = 0;
    }
};
