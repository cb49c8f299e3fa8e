/*
 * Gives components short access to their surroundings by forwarding to the owning object or the
 * engine. Both pointers are null while a component is being constructed, so these calls have to
 * wait until it is attached. Delayed calls and routines are registered under the component's
 * address, which is also how they are cancelled.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner->transform; }
Scene& Component::scene() const { return owner->scene(); }
const Time& Component::time() const { return engine().time(); }
Random& Component::random() const { return engine().random(); }
InputState& Component::input() const { return engine().input(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    scene().RefreshLiveState(*this);
}

// The delay counts in scaled game time. Reusing a name adds a second call rather than replacing
// the first, and cancelling that name removes both.
void Component::Invoke(const std::string& name, float seconds, std::function<void()> call) {
    engine().delayedCalls().Add(this, name, time().time + seconds, std::move(call));
}

void Component::CancelInvoke(const std::string& name) { engine().delayedCalls().Cancel(this, name); }
void Component::CancelInvoke() { engine().delayedCalls().CancelAll(this); }
bool Component::IsInvoking(const std::string& name) const {
    return engine().delayedCalls().IsPending(this, name);
}

void Component::StartRoutine(Routine routine) { engine().routines().Start(this, std::move(routine)); }
void Component::StopAllRoutines() { engine().routines().StopAll(this); }

}  // namespace engine
