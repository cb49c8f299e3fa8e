/*
 * Slides two walls over the screen, holds them shut and opens them again, steered by the shared
 * transition flags. Until startTransition is set, Update only tends the loading indicator and
 * keeps up an active input lock. After that moveIn, movePause and moveOut select Close, HoldClosed
 * and Open in turn, and the hold lasts until resumeTransition is raised. FinishOpening puts the
 * walls back at rest, releases input and sets moveIn again for the next request.
 */
#include "ui/transition_manager.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "ui/menus_manager.h"

namespace {

// Rest points of the walls, in viewport units: just outside the screen.
constexpr glm::vec3 kLeftRestViewport{-0.1f, 0.0f, 0.0f};
constexpr glm::vec3 kRightRestViewport{1.1f, 0.0f, 0.0f};
// Out of 100 covers, those up to this draw show the first indicator.
constexpr int kFirstIndicatorDraws = 96;

float MoveTowards(float from, float to, float maxStep) {
    // Lands exactly on the target instead of passing it: with a step of 4, -10 goes to -6, -2 and
    // then 0.
    if (std::fabs(to - from) <= maxStep) return to;
    return from + std::copysign(maxStep, to - from);
}

// A missing wall reads as `missing`, so the cover never waits for it.
float WallX(const engine::ObjectHandle& wall, float missing) {
    const engine::GameObject* object = wall.Get();
    return object ? object->transform.Position().x : missing;
}

void SetWallX(const engine::ObjectHandle& wall, float x) {
    engine::GameObject* object = wall.Get();
    if (!object) return;
    glm::vec3 position = object->transform.Position();
    position.x = x;
    object->transform.SetPosition(position);
}

}  // namespace

void TransitionManager::Start() {
    ComputeRestPositions();
    SetWallX(leftWall, screenPositionLeft.x);
    SetWallX(rightWall, screenPositionRight.x);
    // The speed scales with the right rest point: a wallSpeed of 0.4 and a rest x of 10 give 4
    // units a step while scaler is 1.
    actualSpeed = wallSpeed * screenPositionRight.x;
    SetShown(leftWall, false);
    SetShown(rightWall, false);
    SetShown(exitBackground, false);
}

void TransitionManager::Update() {
    if (game().transition.transitionActive) game().menu.disableTouch = true;
    // Runs ahead of the phases, so it sees movePause as the previous frame left it; the indicator
    // appears and goes one frame after the hold begins and ends.
    UpdateLoadingIndicator();
    if (!game().transition.startTransition) return;
    game().transition.transitionActive = true;
    // These are separate tests, so a phase that ends lets the next one run in the same frame.
    if (moveIn) Close();
    if (movePause) HoldClosed();
    if (moveOut) {
        // Returning here skips the lock below, which would undo the release in FinishOpening.
        // While the walls are still opening, the test at the top of Update keeps input locked.
        Open();
        return;
    }
    game().menu.disableTouch = true;
}

void TransitionManager::DelayTransitionCover() { game().menu.transitionCovering = true; }

void TransitionManager::UpdateLoadingIndicator() {
    // The list may be empty while indicator is 0, so the index is checked before use.
    const bool valid = indicator >= 0 && indicator < static_cast<int>(loadingIndicators.size());
    const engine::ObjectHandle none;
    const engine::ObjectHandle& current = valid ? loadingIndicators[indicator] : none;
    if (movePause) {
        SetShown(current, true);
        newRandom = true;
        return;
    }
    SetShown(current, false);
    // The next indicator is drawn once, after the current one has been hidden, so it cannot change
    // during a hold.
    if (newRandom) {
        DrawNextIndicator();
        newRandom = false;
    }
}

// The first indicator shows under most covers, the others share the rest equally.
void TransitionManager::DrawNextIndicator() {
    // With fewer than two indicators there are no others to choose from, and the index stays 0.
    const int count = static_cast<int>(loadingIndicators.size());
    if (random().Range(100) <= kFirstIndicatorDraws || count < 2) {
        indicator = 0;
        return;
    }
    indicator = random().Range(1, count);
}

void TransitionManager::Close() {
    game().transition.buttonHighlight = true;
    SetShown(leftWall, true);
    SetShown(rightWall, true);
    // The left wall alone decides when the cover is shut. The frame that brings it to 0 still
    // returns, so the cover is declared closed on the following frame.
    if (WallX(leftWall, 0.0f) < 0.0f) {
        StepWalls(0.0f, 0.0f);
        return;
    }
    // The right wall's position was not tested, so both are put on the centre here.
    SetWallX(leftWall, 0.0f);
    SetWallX(rightWall, 0.0f);
    StopEmitters();
    moveIn = false;
    game().menu.transitionCovering = true;
    movePause = true;
    if (game().transition.startTransitionExit) SetShown(exitBackground, true);
}

void TransitionManager::HoldClosed() {
    if (!game().transition.resumeTransition) return;
    // The request is used up, or it would also open the next cover as soon as that one closed.
    game().transition.resumeTransition = false;
    movePause = false;
    moveOut = true;
    game().transition.buttonHighlight = false;
}

void TransitionManager::Open() {
    // The camera may have moved behind the cover, to the start of a new round.
    ComputeRestPositions();
    if (WallX(leftWall, screenPositionLeft.x) > screenPositionLeft.x) {
        StepWalls(screenPositionLeft.x, screenPositionRight.x);
        return;
    }
    // A timer of 0 makes the cover wait: this pass adds the frame's time, and the next one finds
    // it above 0 and finishes. A value already above 0 skips the wait.
    if (game().transition.transitionExitDelayTimer <= 0.0f) {
        game().transition.transitionExitDelayTimer += time().deltaTime;
        return;
    }
    FinishOpening();
}

void TransitionManager::FinishOpening() {
    SetWallX(leftWall, screenPositionLeft.x);
    SetWallX(rightWall, screenPositionRight.x);
    SetShown(leftWall, false);
    SetShown(rightWall, false);
    game().transition.startTransition = false;
    game().transition.transitionActive = false;
    game().menu.disableTouch = false;
    game().transition.transitionExitDelayTimer = 0;
    actualSpeed = wallSpeed * screenPositionRight.x;
    game().transition.startTransitionExit = false;
    moveOut = false;
    moveIn = true;
}

void TransitionManager::ComputeRestPositions() {
    const engine::RenderSystem& render = engine().render();
    engine::CameraView view;
    view.screenSize = render.ScreenSize();
    // Without a main camera, a default view with the current screen size still yields rest points.
    if (const engine::Camera* camera = render.MainCamera()) view = camera->View();
    screenPositionLeft = view.ViewportToWorld(kLeftRestViewport);
    screenPositionRight = view.ViewportToWorld(kRightRestViewport);
}

void TransitionManager::StopEmitters() {
    if (engine::ParticleSystem* emitter = leftParticle.Get()) emitter->Stop();
    if (engine::ParticleSystem* emitter = rightParticle.Get()) emitter->Stop();
}

void TransitionManager::StepWalls(float leftTargetX, float rightTargetX) {
    const float step = actualSpeed * game().menu.scaler;
    SetWallX(leftWall, MoveTowards(WallX(leftWall, leftTargetX), leftTargetX, step));
    SetWallX(rightWall, MoveTowards(WallX(rightWall, rightTargetX), rightTargetX, step));
}
