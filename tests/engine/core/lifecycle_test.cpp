/*
 * Tests the order in which the engine calls components, and what becomes of objects that are
 * created, deactivated, reparented or destroyed between and during frames. Recorder components
 * append each call to a journal, which the tests clear after the setup and then compare as a
 * whole, so a call that is extra, lacking or out of order fails. Handles show whether an object
 * still exists once plain references to it can no longer be used. The last test runs many changes
 * to a tree already marked for destruction, each in an engine of its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/execution_order.h"

namespace {

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::ObjectHandle;
using engine::Scene;

constexpr float kFrame = 1.0f / 60.0f;

// Writes every lifecycle call into a shared journal.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string label) : journal(journal), label(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* call) { journal.push_back(label + "." + call); }
    std::vector<std::string>& journal;
    std::string label;
};

// Creates a recorded child from inside the first Update, while the engine is in the middle of its
// update pass. The flag keeps later frames from adding more.
class Spawner : public Component {
public:
    explicit Spawner(std::vector<std::string>& journal) : journal(journal) {}
    void Update() override {
        if (spawned) return;
        spawned = true;
        scene().CreateObject("child").AddComponent<Recorder>(journal, "spawned");
    }

private:
    std::vector<std::string>& journal;
    bool spawned = false;
};

struct LifecycleTest : ::testing::Test {
    std::vector<std::string> journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    engine::Scene& scene = engine.scene();
};

TEST_F(LifecycleTest, CallsRunInOrderAndNewComponentsStartNextFrame) {
    GameObject& object = scene.CreateObject("a");
    object.AddComponent<Recorder>(journal, "a");
    object.AddComponent<Spawner>(journal);
    // On an active object AddComponent itself makes both calls; Start waits for a frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

    journal.clear();
    engine.Frame(kFrame);  // spawns during Update: the new one only wakes
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.Update", "spawned.Awake", "spawned.OnEnable"}));

    journal.clear();
    engine.Frame(kFrame);
    // Pending Start calls come before the Update pass, so the newcomer's Start precedes even the
    // Update of the older component.
    EXPECT_EQ(journal, (std::vector<std::string>{"spawned.Start", "a.Update", "spawned.Update"}));
}

TEST_F(LifecycleTest, DestroyedObjectsVanishAtFrameEndWithTheirChildren) {
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent);
    child.AddComponent<Recorder>(journal, "child");
    const engine::ObjectHandle parentHandle = parent.Handle();
    const engine::ObjectHandle childHandle = child.Handle();
    engine.Frame(kFrame);

    journal.clear();
    scene.Destroy(parent);
    EXPECT_TRUE(parentHandle) << "removal waits for the end of the frame";
    engine.Frame(kFrame);
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    // The marked tree still gets its Update in this last frame and is taken down afterwards,
    // OnDisable before OnDestroy. The child was never destroyed by name; it goes with its parent.
    EXPECT_EQ(journal, (std::vector<std::string>{"child.Update", "child.OnDisable", "child.OnDestroy"}));

    // A reused slot must not revive the old handle.
    scene.CreateObject("newcomer");
    EXPECT_FALSE(parentHandle);
    EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST_F(LifecycleTest, InactiveSubtreesGetNoCallsUntilActivated) {
    GameObject& parent = scene.CreateObject("parent");
    // Deactivated before the child exists, so AddComponent finds an inactive hierarchy and must
    // hold back even Awake.
    parent.SetActive(false);
    GameObject& child = scene.CreateObject("child", &parent);
    child.AddComponent<Recorder>(journal, "child");
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    engine.Frame(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"child.Awake", "child.OnEnable", "child.Start", "child.Update"}));

    journal.clear();
    parent.SetActive(false);
    engine.Frame(kFrame);
    // OnDisable comes without any Update in the same frame. Awake and Start belong to the first
    // activation and are not undone.
    EXPECT_EQ(journal, (std::vector<std::string>{"child.OnDisable"}));
}

TEST_F(LifecycleTest, TemplatesWakeOnlyAfterTheBuilderWiredThem) {
    // Notes whether partner was already set when Awake ran. With a plain CreateObject, Awake runs
    // inside AddComponent, before the caller can assign a field, so this holds only if Instantiate
    // delays Awake until the builder has returned.
    struct Wired : Component {
        GameObject* partner = nullptr;
        bool partnerSeenInAwake = false;
        void Awake() override { partnerSeenInAwake = partner != nullptr; }
    };
    scene.RegisterTemplate("pair", [](engine::Scene& s) -> GameObject& {
        GameObject& root = s.CreateObject("root");
        GameObject& other = s.CreateObject("other", &root);
        root.AddComponent<Wired>().partner = &other;
        return root;
    });
    GameObject& made = scene.Instantiate("pair", glm::vec3(3.0f, 4.0f, 0.0f));
    EXPECT_TRUE(made.GetComponent<Wired>()->partnerSeenInAwake);
    // The child has no offset of its own, so its world position equals the one given to the root.
    EXPECT_EQ(made.FindChild("other")->transform.Position(), glm::vec3(3.0f, 4.0f, 0.0f));
    EXPECT_THROW(scene.Instantiate("missing"), std::out_of_range);
}

TEST_F(LifecycleTest, ExecutionOrderTableRunsLowerOrdersFirst) {
    // Two distinct types are needed because the order is looked up by typeid. Being local to this
    // test, they keep the entry in the shared table from affecting other tests.
    struct Late : Recorder { using Recorder::Recorder; };
    struct Early : Recorder { using Recorder::Recorder; };
    engine::ExecutionOrder::Set(typeid(Early), -10);
    // Late is created first, so creation order alone would give the opposite result.
    scene.CreateObject("late").AddComponent<Late>(journal, "late");
    scene.CreateObject("early").AddComponent<Early>(journal, "early");
    engine.Frame(kFrame);
    // Drops the wake and start calls of the first frame, leaving a frame of pure updates.
    journal.clear();
    engine.Frame(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"early.Update", "late.Update"}));
}

TEST_F(LifecycleTest, FindWithTagSkipsInactiveAndReparentingKeepsWorldPose) {
    GameObject& hidden = scene.CreateObject("hidden");
    hidden.tag = "Player";
    hidden.SetActive(false);
    GameObject& shown = scene.CreateObject("shown");
    shown.tag = "Player";
    // The hidden object carries the same tag and was created earlier, so a search that ignored
    // activity could return it.
    EXPECT_EQ(scene.FindWithTag("Player"), &shown);

    GameObject& holder = scene.CreateObject("holder");
    holder.transform.localPosition = {10.0f, 0.0f, 0.0f};
    holder.transform.SetLocalEulerZ(90.0f);
    holder.transform.localScale = {2.0f, 2.0f, 1.0f};
    shown.transform.localPosition = {1.0f, 2.0f, 0.0f};
    // To stay at (1, 2) the local pose has to change. Relative to the holder the object is at (-9,
    // 2); turning that back by 90 degrees gives (2, 9), and dividing by the scale 2 gives a local
    // position of (1, 4.5), with local scale 0.5 and rotation -90 degrees.
    shown.SetParent(&holder);
    const glm::vec3 world = shown.transform.Position();
    EXPECT_NEAR(world.x, 1.0f, 1e-5f);
    EXPECT_NEAR(world.y, 2.0f, 1e-5f);
    EXPECT_NEAR(shown.transform.LossyScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(shown.transform.EulerZ(), 0.0f, 1e-3f);
}


// Runs a step of a test while its object is being removed.
class WhileRemoved : public Component {
public:
    explicit WhileRemoved(std::function<void()> action) : action(std::move(action)) {}
    void OnDestroy() override { action(); }

private:
    std::function<void()> action;
};

// Between Destroy and the removal at the end of the frame objects may join or leave the
// marked tree; what goes is the tree as it stands at removal, and nothing freed stays listed.
TEST_F(LifecycleTest, RemovalTakesTheTreeAsItStandsAtTheEndOfTheFrame) {
    struct Case {
        const char* what;
        // Moves the object named `watched` in or out of `doomed`, whose child is "child".
        std::function<void(Scene&, GameObject& doomed, GameObject& child, GameObject& keeper)> change;
        const char* watched;
        bool survives;
    };
    // In each case the change is made after doomed was marked and before the frame that removes
    // it, or during the removal itself. Survival depends on where the watched object hangs at that
    // point, except in the last case, where it carries a mark of its own.
    const Case cases[] = {
        {"created under it", [](Scene& s, GameObject& doomed, GameObject&, GameObject&) { s.CreateObject("late", &doomed); },
         "late", false},
        {"parented to it",
         [](Scene& s, GameObject& doomed, GameObject&, GameObject&) { s.CreateObject("late").SetParent(&doomed); },
         "late", false},
        {"instantiated under it",
         [](Scene& s, GameObject& doomed, GameObject&, GameObject&) { s.Instantiate("spark", &doomed); }, "spark",
         false},
        {"created under its child",
         [](Scene& s, GameObject&, GameObject& child, GameObject&) { s.CreateObject("late", &child); }, "late", false},
        {"created under it while it is removed",
         [](Scene& s, GameObject& doomed, GameObject&, GameObject&) {
             // The action runs after this lambda has returned. Its captures refer to the scene and
             // the object, not to the parameters, and both are still alive during OnDestroy.
             doomed.AddComponent<WhileRemoved>([&s, &doomed] { s.CreateObject("late", &doomed); });
         },
         "late", false},
        {"its child taken out", [](Scene&, GameObject&, GameObject& child, GameObject&) { child.SetParent(nullptr); },
         "child", true},
        {"its child moved to a kept parent",
         [](Scene&, GameObject&, GameObject& child, GameObject& keeper) { child.SetParent(&keeper); }, "child", true},
        {"created under it, then moved to a kept parent",
         [](Scene& s, GameObject& doomed, GameObject&, GameObject& keeper) {
             s.CreateObject("late", &doomed).SetParent(&keeper);
         },
         "late", true},
        {"its child taken out while it is removed",
         [](Scene&, GameObject& doomed, GameObject& child, GameObject&) {
             // Detaching comes after the removal of the parent has begun, so the children to
             // remove cannot be settled before OnDestroy has run.
             doomed.AddComponent<WhileRemoved>([&child] { child.SetParent(nullptr); });
         },
         "child", true},
        {"its child destroyed on its own, then moved to a kept parent",
         [](Scene& s, GameObject&, GameObject& child, GameObject& keeper) {
             // A mark set on the child directly stays with it; moving to a kept parent does not
             // rescue it.
             s.Destroy(child);
             child.SetParent(&keeper);
         },
         "child", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh engine per case keeps object counts and names free of leftovers from the one
        // before.
        Engine own;
        Scene& s = own.scene();
        s.RegisterTemplate("spark", [](Scene& t) -> GameObject& { return t.CreateObject("spark"); });
        GameObject& doomed = s.CreateObject("doomed");
        GameObject& child = s.CreateObject("child", &doomed);
        GameObject& keeper = s.CreateObject("keeper");
        // Lets the objects go through an ordinary frame first, so that the removal meets a settled
        // scene.
        own.Frame(kFrame);

        s.Destroy(doomed);
        c.change(s, doomed, child, keeper);
        own.Frame(kFrame);

        for (GameObject* object : s.Objects()) {
            // The handle is resolved again and must lead back to the listed pointer, which shows
            // that list and handle table agree.
            EXPECT_EQ(object->Handle().Get(), object) << "listed but freed";
            EXPECT_FALSE(object->IsMarkedForDestruction()) << object->name;
        }
        // The keeper always remains. In the cases that add an object the original child goes with
        // doomed, so at most one more is left: 2 with a survivor, otherwise 1.
        EXPECT_EQ(s.ObjectCount(), c.survives ? 2u : 1u) << "the keeper, and what survives";
        EXPECT_EQ(s.Find(c.watched) != nullptr, c.survives);
        EXPECT_EQ(s.Find("doomed"), nullptr);
    }
}

}  // namespace
