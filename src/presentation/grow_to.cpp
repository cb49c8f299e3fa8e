#include "presentation/grow_to.h"

#include "engine/core/game_object.h"

void GrowTo::Start() {
    if (startAtZero) transform().localScale = glm::vec3(0.0f);
}

// Per frame, not per 1/60 s: a faster machine grows it sooner.
void GrowTo::Update() {
    if (!grow) return;
    glm::vec3& scale = transform().localScale;
    if (scale.x < growTo) {
        scale += glm::vec3(speed);
        return;
    }
    scale = glm::vec3(growTo);
    grow = false;
}
