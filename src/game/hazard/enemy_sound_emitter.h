#pragma once

#include "engine/core/object_handle.h"

namespace engine {
class GameObject;
}

// Moves a hazard's looping-sound object under the hazard's own parent, onto the track's centre
// line at the same height, so the sound neither spins with the hazard nor pans with its side.
void CentreSoundEmitter(const engine::GameObject& hazard, engine::ObjectHandle soundEmitter);
