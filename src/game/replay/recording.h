#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "controls/control_state.h"
#include "engine/input/input_event.h"
#include "engine/input/input_state.h"
#include "game/round/tutorial_state.h"
#include "save/saved_data.h"
#include "ui/platform_flavour.h"

enum class RecordedMode : std::uint8_t { Survival, Challenge, Daily };

// What a round starts from: the build and the level data it was played on, the flavour, the
// mode, the character, the seed, the screen, and the saved data, the control state, the tutorial
// state and the input as they stood when the round began. A fresh game given all of this plays
// the same round.
struct RecordingHeader {
    std::string version;
    // The build's own number; empty until builds are numbered.
    std::string build;
    std::string levelDigest;
    PlatformFlavour flavour = PlatformFlavour::Desktop;
    RecordedMode mode = RecordedMode::Survival;
    // 1 to 12 in a challenge, else 0.
    int challenge = 0;
    int character = 0;
    // "YYYY-MM-DD" on the daily track, else empty.
    std::string dailyDate;
    std::uint32_t seed = 0;
    // What the renderer reported, in pixels; the input's own size is in `input`.
    glm::ivec2 screenSize{1280, 720};
    SavedData saved;
    ControlState controls;
    TutorialState tutorial;
    engine::CarriedInput input;
};

// One frame of the round: the real frame time the engine was given (clamped as the engine
// clamps it), the renderer's size when it changed, and every input event the frame fed in order.
struct RecordedFrame {
    float frameTime = 0.0f;
    std::optional<glm::ivec2> screenSize;
    std::vector<engine::InputEvent> input;
};

// How the round ended; a replay must end the same way.
struct RoundOutcome {
    float score = 0.0f;
    float time = 0.0f;
    int fwumps = 0;
    bool won = false;

    bool operator==(const RoundOutcome&) const = default;
};

struct Recording {
    RecordingHeader header;
    // From the frame after the one the round began in, to the frame it ended in.
    std::vector<RecordedFrame> frames;
    RoundOutcome outcome;

    // "survival", "challenge 7", "daily 2027-01-01".
    std::string ModeName() const;
};
