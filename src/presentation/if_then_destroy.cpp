/*
 * Tests the round's and the trailer's flags every frame and destroys the object once a chosen one
 * is up.
 */
#include "presentation/if_then_destroy.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

void IfThenDestroy::Update() {
    const bool gone = (ifGameOn && round().gameOn) || (ifPlayerStarted && round().playerStarted) ||
                      (ifTrailerDestroy && game().trailer.trailer_Destroy);
    if (gone) scene().Destroy(gameObject());
}
