#pragma once

#include <string>

#include "engine/core/component.h"

// Turns keys, mouse and gamepad into control signals; its statics are the control state.
// A raised signal stays up until a consumer calls ControlReset.
class ControlsManager : public engine::Component {
public:
    static inline std::string abutton = "A Button";
    static inline std::string bbutton = "B Button";
    static inline std::string startbutton = "Start Button";
    static inline std::string dpadVert = "VerticalDpad";
    static inline std::string dpadHori = "HorizontalDpad";
    static inline bool usingController = false;
    static inline bool usingTouch = true;
    static inline bool startedRoundWithController = false;
    static inline bool control_Left = false;
    static inline bool control_Right = false;
    static inline bool control_Up = false;
    static inline bool control_Down = false;
    static inline bool control_Confirm = false;
    static inline bool control_B_button = false;
    static inline bool control_Back = false;
    static inline bool control_Start = false;
    static inline float menuMovementDelayTimer = 0;
    static inline bool mouseVisible = true;
    static inline bool canEnterKCode = false;
};
