#include "content/execution_order_table.h"

#include "controls/controls_manager.h"
#include "engine/core/execution_order.h"
#include "ui/menus_manager.h"
#include "ui/new_unlock.h"

void RegisterExecutionOrder() {
    // Signals raised this frame are seen by every consumer in the same frame.
    engine::ExecutionOrder::Set(typeid(ControlsManager), -200);
    // The frame scale is set before anything moves.
    engine::ExecutionOrder::Set(typeid(MenusManager), -100);
    // The unlock notice takes its input lock after anything that lets go of it in the same frame
    // (the end-of-round buttons coming up), so the lock holds from its request to its end.
    engine::ExecutionOrder::Set(typeid(NewUnlock), 100);
}
