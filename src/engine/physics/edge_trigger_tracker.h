#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>

namespace engine {

class EdgeTriggerBody;
class EdgeTriggerBox;

// Finds the bodies that start to overlap an edge box each fixed step and tells both
// objects. A pair counts again only after it has been apart for a step.
class EdgeTriggerTracker {
public:
    void Add(EdgeTriggerBox& box);
    void Remove(EdgeTriggerBox& box);
    void Add(EdgeTriggerBody& body);
    void Remove(EdgeTriggerBody& body);

    void Step();

private:
    using PairKey = std::pair<uint64_t, uint64_t>;  // body id, box id

    void Deliver(const PairKey& entry);
    EdgeTriggerBody* LiveBody(uint64_t id) const;
    EdgeTriggerBox* LiveBox(uint64_t id) const;

    std::map<uint64_t, EdgeTriggerBox*> boxes;
    std::map<uint64_t, EdgeTriggerBody*> bodies;
    std::set<PairKey> overlapping;
    uint64_t nextId = 1;
};

}  // namespace engine
