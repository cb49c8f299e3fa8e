/*
 * Walks an object through an edge trigger box in quarter-unit steps, one engine frame per step,
 * and checks the names logged on both sides. The fixture places the box at x = 5 and WalkTo drives
 * the walker across it and back. EntryLog can also switch off the walker's body from inside the
 * callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/engine.h"
#include "engine/physics/edge_trigger_body.h"
#include "engine/physics/edge_trigger_box.h"

namespace {

using engine::Engine;
using engine::GameObject;

class EntryLog : public engine::Component {
public:
    std::vector<std::string> entries;
    bool disableBodyOnEntry = false;
    void OnTriggerEnter(GameObject& other) override {
        // Logged before the body is switched off, so the entry that triggers the switch still
        // counts.
        entries.push_back(other.name);
        if (disableBodyOnEntry) gameObject().GetComponent<engine::EdgeTriggerBody>()->SetEnabled(false);
    }
};

class PhysicsEdgeTriggers : public ::testing::Test {
protected:
    PhysicsEdgeTriggers()
        : edge(engine.scene().CreateObject("Edge")), walker(engine.scene().CreateObject("Walker")) {
        edge.transform.localPosition = {5.0f, 0.0f, 0.0f};
        edge.AddComponent<engine::EdgeTriggerBox>(glm::vec2(1.0f, 100.0f));
        edgeLog = &edge.AddComponent<EntryLog>();
        walker.AddComponent<engine::EdgeTriggerBody>(glm::vec2(0.2f));
        walkerLog = &walker.AddComponent<EntryLog>();
    }

    void WalkTo(float x) {
        // The direction is chosen once, so x must lie a whole number of 0.25 steps from the start;
        // otherwise the loop steps past it and never ends.
        const float step = x > walker.transform.localPosition.x ? 0.25f : -0.25f;
        while (std::abs(walker.transform.localPosition.x - x) > 1e-4f) {
            walker.transform.localPosition.x += step;
            engine.Frame(engine::Time::kFixedDeltaTime);
        }
    }

    // Built before edge and walker, whose initialisers create objects in its scene.
    Engine engine;
    GameObject& edge;
    GameObject& walker;
    EntryLog* edgeLog = nullptr;
    EntryLog* walkerLog = nullptr;
};

TEST_F(PhysicsEdgeTriggers, EntryIsReportedOnceToBothSidesAndAgainAfterLeaving) {
    WalkTo(10.0f);
    EXPECT_EQ(walkerLog->entries, std::vector<std::string>{"Edge"});
    EXPECT_EQ(edgeLog->entries, std::vector<std::string>{"Walker"});
    WalkTo(0.0f);
    EXPECT_EQ(walkerLog->entries.size(), 2u);
}

TEST_F(PhysicsEdgeTriggers, DisablingTheBodyOnEntryEndsDetection) {
    walkerLog->disableBodyOnEntry = true;
    WalkTo(10.0f);
    WalkTo(0.0f);
    EXPECT_EQ(walkerLog->entries.size(), 1u);
    EXPECT_TRUE(edgeLog->entries.empty());  // the body side hears first; once it is gone, so is the entry
}

}  // namespace
