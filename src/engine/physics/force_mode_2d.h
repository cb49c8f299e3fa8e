#pragma once

namespace engine {

enum class ForceMode2D {
    Force,    // acts over the next fixed step
    Impulse,  // changes the velocity at once
};

}  // namespace engine
