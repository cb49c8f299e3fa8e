#include "engine/core/execution_order.h"

#include <unordered_map>

namespace engine {

namespace {
std::unordered_map<std::type_index, int>& Table() {
    static std::unordered_map<std::type_index, int> table;
    return table;
}
}  // namespace

// An order the table already holds is not written again, so that engines on other threads may
// keep reading the table while another engine's scene sets the same orders.
void ExecutionOrder::Set(std::type_index type, int order) {
    const auto found = Table().find(type);
    if (found == Table().end() || found->second != order) Table()[type] = order;
}

int ExecutionOrder::Of(std::type_index type) {
    const auto found = Table().find(type);
    return found == Table().end() ? 0 : found->second;
}

}  // namespace engine
