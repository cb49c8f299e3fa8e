/*
 * Tests the registered bodies against the registered boxes and tells both objects about pairs that
 * overlap now but did not in the step before. Step gathers the new pairs first and calls back
 * afterwards, so callbacks can add or remove registrations without disturbing the loops over the
 * maps. Pairs are held as ids, which Deliver resolves again before it goes on to another
 * component.
 */
#include "engine/physics/edge_trigger_tracker.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/contact_delivery.h"
#include "engine/physics/edge_trigger_body.h"
#include "engine/physics/edge_trigger_box.h"

namespace engine {

namespace {

struct Bounds {
    glm::vec2 min;
    glm::vec2 max;
};

Bounds BoundsOf(const Component& owner, glm::vec2 center, glm::vec2 size) {
    const glm::vec3 position = owner.gameObject().transform.Position();
    const glm::vec2 middle = glm::vec2(position.x, position.y) + center;
    return Bounds{middle - size * 0.5f, middle + size * 0.5f};
}

bool Overlap(const Bounds& a, const Bounds& b) {
    // Shared edges count as overlap, which also lets a body of zero size be found: a box of size 1
    // at x 0 spans -0.5 to 0.5, and a point at x 0.5 is still inside.
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

template <class T>
uint64_t IdOf(const std::map<uint64_t, T*>& registry, const T& item) {
    for (const auto& [id, registered] : registry) {
        if (registered == &item) return id;
    }
    // Ids start at 1, so 0 matches no entry and the erasures in Remove then do nothing.
    return 0;
}

template <class T>
T* LiveIn(const std::map<uint64_t, T*>& registry, uint64_t id) {
    const auto found = registry.find(id);
    if (found == registry.end() || found->second->gameObject().IsMarkedForDestruction()) return nullptr;
    return found->second;
}

}  // namespace

void EdgeTriggerTracker::Add(EdgeTriggerBox& box) { boxes.emplace(nextId++, &box); }
void EdgeTriggerTracker::Add(EdgeTriggerBody& body) { bodies.emplace(nextId++, &body); }

void EdgeTriggerTracker::Remove(EdgeTriggerBox& box) {
    const uint64_t id = IdOf(boxes, box);
    boxes.erase(id);
    // A box added again gets a new id, so an overlap that still holds is announced afresh.
    std::erase_if(overlapping, [id](const PairKey& key) { return key.second == id; });
}

void EdgeTriggerTracker::Remove(EdgeTriggerBody& body) {
    const uint64_t id = IdOf(bodies, body);
    bodies.erase(id);
    std::erase_if(overlapping, [id](const PairKey& key) { return key.first == id; });
}

EdgeTriggerBody* EdgeTriggerTracker::LiveBody(uint64_t id) const { return LiveIn(bodies, id); }
EdgeTriggerBox* EdgeTriggerTracker::LiveBox(uint64_t id) const { return LiveIn(boxes, id); }

void EdgeTriggerTracker::Step() {
    std::set<PairKey> now;
    std::vector<PairKey> entries;
    for (const auto& [bodyId, body] : bodies) {
        const Bounds bodyBounds = BoundsOf(*body, body->center, body->size);
        for (const auto& [boxId, box] : boxes) {
            // An object carrying both components does not trigger itself.
            if (&box->gameObject() == &body->gameObject()) continue;
            if (!Overlap(bodyBounds, BoundsOf(*box, box->center, box->size))) continue;
            const PairKey key{bodyId, boxId};
            now.insert(key);
            if (!overlapping.contains(key)) entries.push_back(key);
        }
    }
    // Swapped before delivery, so that a Remove made by a callback prunes the current set and not
    // the one about to be replaced.
    overlapping.swap(now);
    for (const PairKey& entry : entries) Deliver(entry);
}

void EdgeTriggerTracker::Deliver(const PairKey& entry) {
    // Callbacks may disable either side or destroy its object; each call checks again.
    auto bothLive = [&] { return LiveBody(entry.first) && LiveBox(entry.second); };
    if (!bothLive()) return;
    GameObject& bodyObject = LiveBody(entry.first)->gameObject();
    GameObject& boxObject = LiveBox(entry.second)->gameObject();
    CallLiveComponents(bodyObject, bothLive, [&](Component& component) { component.OnTriggerEnter(boxObject); });
    CallLiveComponents(boxObject, bothLive, [&](Component& component) { component.OnTriggerEnter(bodyObject); });
}

}  // namespace engine
