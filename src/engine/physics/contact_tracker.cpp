/*
 * Turns the pairs reported during a step into enter, stay and exit events by comparing them with
 * the pairs of the step before. Both lists are kept sorted by id pair, which the binary searches
 * depend on, and EndStep makes this step's pairs the next step's baseline.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

namespace engine {

namespace {

std::pair<uint64_t, uint64_t> PairOf(const ContactEvent& event) {
    return {event.first, event.second};
}

}  // namespace

void ContactTracker::Report(uint64_t a, uint64_t b, bool hasPoint, glm::vec2 point, glm::vec2 normalFromAToB) {
    const bool swapped = b < a;
    const PairKey key = swapped ? PairKey{b, a} : PairKey{a, b};
    const auto place = std::ranges::lower_bound(reported, key, {}, PairOf);
    if (place != reported.end() && PairOf(*place) == key) return;
    ContactEvent event;
    event.first = key.first;
    event.second = key.second;
    event.hasPoint = hasPoint;
    event.point = point;
    // Report(7, 3) is stored as pair (3, 7), so its normal, given from 7 to 3, has to be turned
    // round.
    event.normal = swapped ? -normalFromAToB : normalFromAToB;
    reported.insert(place, event);
}

const std::vector<ContactEvent>& ContactTracker::EndStep() {
    events.clear();
    // With (1,2) and (1,3) touching before and (1,3) and (2,4) reported now, the result is exit
    // (1,2), stay (1,3), enter (2,4).
    for (const PairKey& key : touching) {
        if (std::ranges::binary_search(reported, key, {}, PairOf)) continue;
        ContactEvent exit;
        exit.first = key.first;
        exit.second = key.second;
        exit.phase = ContactPhase::Exit;
        events.push_back(exit);
    }
    for (ContactEvent& event : reported) {
        event.phase = std::ranges::binary_search(touching, PairOf(event)) ? ContactPhase::Stay : ContactPhase::Enter;
        events.push_back(event);
    }
    touching.clear();
    for (const ContactEvent& event : reported) touching.push_back(PairOf(event));
    reported.clear();
    return events;
}

void ContactTracker::Forget(uint64_t collider) {
    std::erase_if(touching, [collider](const PairKey& key) { return key.first == collider || key.second == collider; });
    std::erase_if(reported, [collider](const ContactEvent& event) {
        return event.first == collider || event.second == collider;
    });
}

}  // namespace engine
