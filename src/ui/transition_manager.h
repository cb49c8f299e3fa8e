#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "game/game_component.h"
#include "engine/core/object_handle.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

// The sliding cover in front of every menu switch and round start. Driven by flags: a requester
// sets startTransition, the walls close and raise game().menu.transitionCovering, the requester
// does its switch and sets resumeTransition, the walls open. Input stays locked meanwhile.
class TransitionManager : public GameComponent {
public:

    engine::ObjectHandle leftWall;
    engine::ObjectHandle rightWall;
    engine::ComponentRef<engine::ParticleSystem> leftParticle;
    engine::ComponentRef<engine::ParticleSystem> rightParticle;
    engine::ObjectHandle exitBackground;
    glm::vec3 screenPositionLeft{0.0f};
    glm::vec3 screenPositionRight{0.0f};
    float wallSpeed = 0.4f;
    float actualSpeed = 0;
    bool moveIn = true;
    bool movePause = false;
    bool moveOut = false;
    std::vector<engine::ObjectHandle> loadingIndicators;
    int indicator = 0;
    bool newRandom = false;

    void Start() override;
    void Update() override;

    // For scene animations that want to declare the screen covered themselves.
    void DelayTransitionCover();

private:
    void UpdateLoadingIndicator();
    void DrawNextIndicator();
    void Close();
    void HoldClosed();
    void Open();
    void FinishOpening();
    void ComputeRestPositions();
    void StopEmitters();
    // Moves both walls' x toward the given targets by one frame's step.
    void StepWalls(float leftTargetX, float rightTargetX);
};
