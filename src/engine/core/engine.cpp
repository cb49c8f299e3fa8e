/*
 * Builds the services of a running game and drives them through each frame. Frame reads input and
 * advances the clock, then runs the physics steps that game time has earned before the regular
 * updates. Delayed calls and routines follow, then removal of destroyed objects, and rendering and
 * audio close the frame.
 */
#include "engine/core/engine.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/input/input_source.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_system.h"

namespace engine {

Engine::Engine(uint32_t seed)
    : runSeed(seed),
      randomSource(seed),
      physicsWorld(std::make_unique<PhysicsWorld>(*this)),
      audioSystem(std::make_unique<AudioSystem>(*this)),
      renderSystem(std::make_unique<RenderSystem>(*this)),
      ownedScene(std::make_unique<Scene>(*this)) {}

Engine::~Engine() { ownedScene.reset(); }

void Engine::AdvanceTime(float realDeltaSeconds) {
    // A longer stall is cut to the maximum and a negative delta to zero; unscaled time counts the
    // clamped value too.
    const float real = std::clamp(realDeltaSeconds, 0.0f, Time::kMaximumDeltaTime);
    frameTime.unscaledDeltaTime = real;
    frameTime.deltaTime = real * frameTime.timeScale;
    frameTime.unscaledTime += real;
    frameTime.time += frameTime.deltaTime;
    ++frameTime.frameCount;
}

void Engine::RunFixedSteps() {
    if (frameTime.timeScale <= 0.0f) return;
    fixedAccumulator += frameTime.deltaTime;
    const float frameDelta = frameTime.deltaTime;
    frameTime.inFixedStep = true;
    // Code run inside a step sees the fixed step as its delta; the frame's own value is put back
    // afterwards.
    frameTime.deltaTime = Time::kFixedDeltaTime;
    // The tolerance keeps a step that float sums put a hair short from slipping a frame.
    while (fixedAccumulator + 1e-7 >= Time::kFixedDeltaTime) {
        fixedAccumulator -= Time::kFixedDeltaTime;
        frameTime.fixedTime += Time::kFixedDeltaTime;
        physicsWorld->Step(Time::kFixedDeltaTime);
        routineRunner.ResumeAfterPhysicsStep();
    }
    frameTime.inFixedStep = false;
    frameTime.deltaTime = frameDelta;
    // With a step of 0.02 and 0.05 gathered, two steps run and 0.01 remains, a fraction of 0.5.
    // The tolerance can leave the remainder slightly negative, which the clamp turns into 0.
    frameTime.fixedStepFraction =
        static_cast<float>(std::clamp(fixedAccumulator / Time::kFixedDeltaTime, 0.0, 1.0));
}

void Engine::Frame(float realDeltaSeconds) {
    inputState.BeginFrame();
    if (inputSource && inputSource->Poll(inputState).quitRequested) RequestQuit();
    AdvanceTime(realDeltaSeconds);
    ownedScene->EarlyUpdateComponents();
    RunFixedSteps();
    ownedScene->StartPending();
    ownedScene->UpdateComponents();
    calls.RunDue(frameTime.time);
    routineRunner.ResumeDue();
    // Comes after updates, delayed calls and routines, so objects destroyed by them go in the same
    // frame.
    ownedScene->RemoveDestroyed();
    renderSystem->EndFrame();
    audioSystem->EndFrame(frameTime.deltaTime);
}

}  // namespace engine
