#pragma once

#include <typeindex>

namespace engine {

// Components run in ascending order; equal orders run in creation order. The game
// fills the table in one place; types not in it run at order 0.
class ExecutionOrder {
public:
    static void Set(std::type_index type, int order);
    static int Of(std::type_index type);
};

}  // namespace engine
