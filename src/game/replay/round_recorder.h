#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/input/input_event.h"
#include "game/game_component.h"
#include "game/replay/recording.h"

// Records every round. As it begins: what it starts from (the seed, the saved data, the input and
// the screen). Then each frame's real time and input, taken from the engine's input state as the
// platform feeds it. As it ends: how it ended. The finished recording is kept in the data folder
// and here, for the end-of-round screen to show again.
class RoundRecorder : public GameComponent, public engine::InputObserver {
public:
    // The version and build a recording names: the build number is the one the build label shows.
    static const char* Version();
    static const char* Build();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Saw(const engine::InputEvent& event) override;

    // Called by the round once its character is made, and once it has ended.
    static void RoundStarted(GameContext& game);
    static void RoundEnded(GameContext& game, bool won);

    // The round being played, from its start; null between rounds.
    const Recording* CurrentRound() const { return current ? &*current : nullptr; }
    // The round that ended last; null before the first has ended.
    const Recording* LastRound() const { return last ? &*last : nullptr; }
    // Counts the rounds begun, so a follower can tell a new one.
    int RoundsBegun() const { return roundsBegun; }
    // Game time since the round being played began.
    double RoundSeconds() const;

private:
    void Begin();
    void End(bool won);
    void AddFrame();
    bool Fits(const RecordedFrame& frame) const;
    RecordingHeader Header() const;

    std::optional<Recording> current;
    std::optional<Recording> last;
    std::vector<engine::InputEvent> frameInput;
    double startTime = 0.0;
    std::int64_t lastFrameAdded = -1;
    glm::ivec2 screenSize{0};
    int roundsBegun = 0;
};
