#pragma once

namespace engine {

// Where a text line sits relative to its label's position.
enum class TextAlignment { Left, Center, Right };

}  // namespace engine
