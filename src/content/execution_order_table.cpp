#include "content/execution_order_table.h"

#include <mutex>

#include "audio/music_manager.h"
#include "controls/controls_manager.h"
#include "engine/core/execution_order.h"
#include "ui/menus_manager.h"
#include "ui/new_unlock.h"

// Once per process: games built side by side on several threads (replays being checked) only read it.
void RegisterExecutionOrder() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        // Signals raised this frame are seen by every consumer in the same frame.
        engine::ExecutionOrder::Set(typeid(ControlsManager), -200);
        // The frame scale is set before anything moves.
        engine::ExecutionOrder::Set(typeid(MenusManager), -100);
        // The sound-effect beat is raised before the looping sounds that start on it read it.
        engine::ExecutionOrder::Set(typeid(MusicManager), -50);
        // The unlock notice takes its input lock after anything that lets go of it in the same frame
        // (the end-of-round buttons coming up), so the lock holds from its request to its end.
        engine::ExecutionOrder::Set(typeid(NewUnlock), 100);
    });
}
