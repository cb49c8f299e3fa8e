#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class ContactPhase { Enter, Stay, Exit };

// One step's news about a pair of colliders, named by their registration ids
// (`first` < `second`). The normal points from the first collider to the second.
struct ContactEvent {
    uint64_t first = 0;
    uint64_t second = 0;
    ContactPhase phase = ContactPhase::Enter;
    bool hasPoint = false;
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
};

// Remembers which collider pairs touched last step and turns this step's touching
// pairs into enter, stay and exit events. Its lists keep their memory from step to step, so a
// steady game allocates nothing here.
class ContactTracker {
public:
    // A pair touching in this step; later reports of the same pair are ignored.
    void Report(uint64_t a, uint64_t b, bool hasPoint, glm::vec2 point, glm::vec2 normalFromAToB);
    // Exits first, then enters and stays, each in pair order; starts the next step. The events
    // stay readable until the next call.
    const std::vector<ContactEvent>& EndStep();
    // The collider is gone: its pairs are dropped without an exit.
    void Forget(uint64_t collider);

private:
    using PairKey = std::pair<uint64_t, uint64_t>;

    // Both in pair order.
    std::vector<PairKey> touching;
    std::vector<ContactEvent> reported;
    std::vector<ContactEvent> events;
};

}  // namespace engine
