/*
 * Destroys its own object on an update that finds it childless.
 */
#include "content/levels/empty_piece_remover.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

void EmptyPieceRemover::Update() {
    if (gameObject().Children().empty()) scene().Destroy(gameObject());
}
