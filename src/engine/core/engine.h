#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/delayed_calls.h"
#include "engine/core/random.h"
#include "engine/core/routine_runner.h"
#include "engine/core/scene.h"
#include "engine/core/state_records.h"
#include "engine/core/time.h"
#include "engine/input/input_state.h"

namespace engine {

class AudioSystem;
class DeviceServices;
class InputSource;
class PhysicsWorld;
class RenderSystem;

// What the game keeps for one engine: its records and services. The engine knows nothing of it;
// it only keeps it alive for exactly as long as the game it belongs to.
class GameContextBase {
public:
    virtual ~GameContextBase() = default;
};

// Owns the services of one running game and runs its frame. The frame order lives
// in Frame() and nowhere else.
class Engine {
public:
    explicit Engine(uint32_t seed = 1);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    Scene& scene() { return *ownedScene; }
    const Time& time() const { return frameTime; }
    void SetTimeScale(float scale) { frameTime.timeScale = scale < 0.0f ? 0.0f : scale; }
    Random& random() { return randomSource; }
    // The seed the run was started with, for streams of draws that must not shift the main one.
    uint32_t seed() const { return runSeed; }
    InputState& input() { return inputState; }
    DelayedCalls& delayedCalls() { return calls; }
    RoutineRunner& routines() { return routineRunner; }
    PhysicsWorld& physics() { return *physicsWorld; }
    AudioSystem& audio() { return *audioSystem; }
    RenderSystem& render() { return *renderSystem; }

    void SetInputSource(InputSource* source) { inputSource = source; }
    // The platform's device services; the app sets them before the first frame.
    void SetDeviceServices(DeviceServices* services) { deviceServices = services; }
    DeviceServices& device() { return *deviceServices; }

    // Runs one frame; `realDeltaSeconds` is the wall-clock time since the last frame
    // (the fixed frame time when headless).
    void Frame(float realDeltaSeconds);
    // Drops the part of a physics step that game time has gathered, so that the steps from here
    // on fall at the same frames whatever ran before (a round starts so, and so does its replay).
    void RealignFixedSteps() { fixedAccumulator = 0.0; }

    // The game's records, registered for the state dump.
    StateRecords& stateRecords() { return records; }
    // Set once, before the scene is built; it outlives the scene, whose components read it while
    // they shut down.
    void SetGameContext(std::unique_ptr<GameContextBase> context) { ownedGameContext = std::move(context); }
    GameContextBase* gameContext() const { return ownedGameContext.get(); }

    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

private:
    void AdvanceTime(float realDeltaSeconds);
    void RunFixedSteps();

    Time frameTime;
    uint32_t runSeed;
    Random randomSource;
    InputState inputState;
    DelayedCalls calls;
    RoutineRunner routineRunner{frameTime};
    std::unique_ptr<PhysicsWorld> physicsWorld;
    std::unique_ptr<AudioSystem> audioSystem;
    std::unique_ptr<RenderSystem> renderSystem;
    InputSource* inputSource = nullptr;
    DeviceServices* deviceServices = nullptr;
    double fixedAccumulator = 0.0;
    bool quitRequested = false;
    StateRecords records;
    std::unique_ptr<GameContextBase> ownedGameContext;
    // Last: objects go first, while the services their components use still exist.
    std::unique_ptr<Scene> ownedScene;
};

}  // namespace engine
