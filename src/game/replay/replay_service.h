#pragma once

#include <memory>
#include <optional>

#include <glm/vec3.hpp>

struct Recording;

// Where a replayed round's character stands.
struct CharacterPose {
    glm::vec3 position{0.0f};
    float turnDegrees = 0.0f;
    glm::vec3 scale{1.0f};
};

// A recording playing in an engine of its own, beside the game.
class ReplayRun {
public:
    virtual ~ReplayRun() = default;
    // Plays on until its round has run `roundSeconds` of game time, a few frames at most a call,
    // or until the recording is played out.
    virtual void AdvanceTo(double roundSeconds) = 0;
    // Its character, while it is in play.
    virtual std::optional<CharacterPose> Character() = 0;
};

// What the app offers the game for recordings: playing one beside the game (the ghost), and
// showing one again on the screen (the end-of-round screen's replay).
class ReplayService {
public:
    virtual ~ReplayService() = default;
    // Null when this build or its level data cannot play the recording.
    virtual std::unique_ptr<ReplayRun> PlayBeside(const Recording& recording) = 0;
    // Shows the recording and returns once it has ended or the viewer stopped it.
    virtual void Watch(const Recording& recording) = 0;
};
