#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Named drawing layers, back to front. A renderer draws above every renderer of an earlier
// layer, whatever their order in layer.
class SortingLayers {
public:
    static constexpr const char* kDefault = "Default";

    // Replaces the table; "Default" goes at the back (drawn first) if missing.
    static void Define(std::vector<std::string> backToFront);
    static const std::vector<std::string>& Names();
    static std::optional<int> IndexOf(const std::string& name);
    static int DefaultIndex();
};

}  // namespace engine
