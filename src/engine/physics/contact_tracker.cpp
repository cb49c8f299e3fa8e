#include "engine/physics/contact_tracker.h"

#include <algorithm>

namespace engine {

void ContactTracker::Report(uint64_t a, uint64_t b, bool hasPoint, glm::vec2 point, glm::vec2 normalFromAToB) {
    const bool swapped = b < a;
    const PairKey key = swapped ? PairKey{b, a} : PairKey{a, b};
    if (reported.contains(key)) return;
    ContactEvent event;
    event.first = key.first;
    event.second = key.second;
    event.hasPoint = hasPoint;
    event.point = point;
    event.normal = swapped ? -normalFromAToB : normalFromAToB;
    reported.emplace(key, event);
}

std::vector<ContactEvent> ContactTracker::EndStep() {
    std::vector<ContactEvent> events;
    for (const PairKey& key : touching) {
        if (reported.contains(key)) continue;
        ContactEvent exit;
        exit.first = key.first;
        exit.second = key.second;
        exit.phase = ContactPhase::Exit;
        events.push_back(exit);
    }
    std::set<PairKey> nowTouching;
    for (auto& [key, event] : reported) {
        event.phase = touching.contains(key) ? ContactPhase::Stay : ContactPhase::Enter;
        events.push_back(event);
        nowTouching.insert(nowTouching.end(), key);
    }
    touching.swap(nowTouching);
    reported.clear();
    return events;
}

void ContactTracker::Forget(uint64_t collider) {
    std::erase_if(touching, [collider](const PairKey& key) { return key.first == collider || key.second == collider; });
    std::erase_if(reported, [collider](const auto& entry) {
        return entry.first.first == collider || entry.first.second == collider;
    });
}

}  // namespace engine
