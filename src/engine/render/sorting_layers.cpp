/*
 * Keeps one process-wide list of layer names, where a name's position is its drawing order.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<std::string>& Table() {
    static std::vector<std::string> names{"Background", SortingLayers::kDefault, "Foreground", "UI"};
    return names;
}

}  // namespace

void SortingLayers::Define(std::vector<std::string> backToFront) {
    // DefaultIndex dereferences its lookup unchecked, so the table must hold this name after every
    // Define.
    if (std::ranges::find(backToFront, kDefault) == backToFront.end()) {
        backToFront.insert(backToFront.begin(), kDefault);
    }
    Table() = std::move(backToFront);
}

const std::vector<std::string>& SortingLayers::Names() {
    return Table();
}

// Scans from the back; a name listed twice gives its first position. Indices found before a Define
// may no longer match.
std::optional<int> SortingLayers::IndexOf(const std::string& name) {
    const auto& names = Table();
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) return std::nullopt;
    return static_cast<int>(found - names.begin());
}

int SortingLayers::DefaultIndex() {
    return *IndexOf(kDefault);
}

}  // namespace engine
