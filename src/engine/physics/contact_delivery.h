#pragma once

#include "engine/core/game_object.h"

namespace engine {

// Calls `call` on each live component of the object while `stillValid()` holds.
// Components added by a callback wait for the next delivery.
template <class Validity, class Call>
void CallLiveComponents(GameObject& object, Validity stillValid, Call call) {
    const size_t count = object.Components().size();
    for (size_t i = 0; i < count && i < object.Components().size(); ++i) {
        if (!stillValid()) return;
        Component& component = *object.Components()[i];
        if (component.IsActiveAndEnabled()) call(component);
    }
}

}  // namespace engine
