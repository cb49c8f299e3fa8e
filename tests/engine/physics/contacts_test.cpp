/*
 * Runs small scenes of boxes through whole engine frames and compares the contact events the
 * objects heard with the expected strings. MakeBox gives its objects a ContactRecorder, whose log
 * is read back through LogOf. Boxes are moved by their transforms or by components, and the
 * contacts show up during the engine.Frame calls that follow. The last tests hook onEnter to
 * destroy or switch off objects while events are still being handed out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contact_recorder.h"
#include "engine/core/time.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

using engine::BoxCollider2D;
using engine::Engine;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using physics_test::ContactRecorder;
using Log = std::vector<std::string>;

constexpr float kStep = engine::Time::kFixedDeltaTime;

enum class Kind { Dynamic, Kinematic, Static };

const char* NameOf(Kind kind) {
    switch (kind) {
        case Kind::Dynamic: return "dynamic";
        case Kind::Kinematic: return "kinematic";
        case Kind::Static: return "static";
    }
    return "";
}

// A static box is one without a Rigidbody2D, so Kind::Static adds no body at all. The box is one
// unit wide, so its edges lie half a unit either side of x and two boxes meet when their centres
// are 1 apart.
GameObject& MakeBox(Engine& engine, const std::string& name, Kind kind, float x, bool trigger = false) {
    GameObject& object = engine.scene().CreateObject(name);
    object.transform.localPosition = {x, 0.0f, 0.0f};
    if (kind != Kind::Static) {
        object.AddComponent<Rigidbody2D>(kind == Kind::Dynamic ? RigidbodyType2D::Dynamic
                                                               : RigidbodyType2D::Kinematic);
    }
    object.AddComponent<BoxCollider2D>(glm::vec2(1.0f)).SetTrigger(trigger);
    object.AddComponent<ContactRecorder>();
    return object;
}

// The object must carry a ContactRecorder, since the pointer is used unchecked; the reference
// lasts as long as the component does.
Log& LogOf(GameObject& object) { return object.GetComponent<ContactRecorder>()->log; }

class PhysicsContacts : public ::testing::Test {
protected:
    PhysicsContacts() { engine.physics().SetGravity({0.0f, 0.0f}); }
    Engine engine;
};

struct Pairing {
    Kind mover;
    Kind other;
    bool otherIsTrigger;
};

// The mover is put by its transform just inside the other box (less than Box2D's slop,
// so a solid pair rests without being pushed apart), kept there, then taken away.
TEST(PhysicsContactPairings, EachBodyPairingReportsEnterStayExitOnBothSides) {
    // Two static boxes are listed as well, as the pairs that must stay silent even when one is a
    // trigger.
    const std::vector<Pairing> pairings{
        {Kind::Dynamic, Kind::Static, false},     {Kind::Dynamic, Kind::Static, true},
        {Kind::Dynamic, Kind::Dynamic, false},    {Kind::Dynamic, Kind::Dynamic, true},
        {Kind::Dynamic, Kind::Kinematic, false},  {Kind::Dynamic, Kind::Kinematic, true},
        {Kind::Kinematic, Kind::Kinematic, false}, {Kind::Kinematic, Kind::Kinematic, true},
        {Kind::Kinematic, Kind::Static, false},   {Kind::Kinematic, Kind::Static, true},
        {Kind::Static, Kind::Kinematic, true},    {Kind::Static, Kind::Static, false},
        {Kind::Static, Kind::Static, true},
    };
    for (const Pairing& pairing : pairings) {
        SCOPED_TRACE(std::string(NameOf(pairing.mover)) + " into " + NameOf(pairing.other) +
                     (pairing.otherIsTrigger ? " trigger" : ""));
        Engine engine;
        engine.physics().SetGravity({0.0f, 0.0f});
        GameObject& mover = MakeBox(engine, "Mover", pairing.mover, -3.0f);
        GameObject& other = MakeBox(engine, "Other", pairing.other, 0.0f, pairing.otherIsTrigger);
        engine.Frame(kStep);
        // The mover's right edge comes to -0.999 + 0.5 = -0.499, past the other's left edge at
        // -0.5 by 0.001.
        mover.transform.localPosition.x = -0.999f;
        // The first frame in the overlap brings the enter and the second the stay. After the mover
        // leaves, one frame brings the exit and one more shows that nothing follows it.
        engine.Frame(kStep);
        engine.Frame(kStep);
        mover.transform.localPosition.x = -3.0f;
        engine.Frame(kStep);
        engine.Frame(kStep);

        const bool reports = pairing.mover != Kind::Static || pairing.other != Kind::Static;
        const std::string kind = pairing.otherIsTrigger ? "trigger " : "solid ";
        // Each side logs the other's name, and both log the same kind although at most one of them
        // is a trigger.
        auto expected = [&](const std::string& name) {
            return reports ? Log{kind + "enter " + name, kind + "stay " + name, kind + "exit " + name} : Log{};
        };
        EXPECT_EQ(LogOf(mover), expected("Other"));
        EXPECT_EQ(LogOf(other), expected("Mover"));
    }
}

TEST_F(PhysicsContacts, ColliderOnChildMovesWithParentBodyAndReportsIt) {
    engine.physics().SetGravity({0.0f, -9.81f});
    GameObject& ground = MakeBox(engine, "Ground", Kind::Static, 0.0f);
    ground.GetComponent<BoxCollider2D>()->SetSize({10.0f, 1.0f});
    GameObject& faller = engine.scene().CreateObject("Faller");
    faller.transform.localPosition = {0.0f, 2.0f, 0.0f};
    auto& body = faller.AddComponent<Rigidbody2D>();
    GameObject& shell = engine.scene().CreateObject("Shell", &faller);
    shell.transform.localPosition = {0.0f, -0.5f, 0.0f};
    auto& collider = shell.AddComponent<BoxCollider2D>(glm::vec2(0.5f));
    auto& recorder = shell.AddComponent<ContactRecorder>();

    // Stops at the first event, so the log holds the enter alone; the limit of 60 frames ends the
    // test if nothing is ever touched.
    for (int frame = 0; frame < 60 && recorder.log.empty(); ++frame) engine.Frame(kStep);

    ASSERT_EQ(recorder.log, Log{"solid enter Ground"});
    EXPECT_EQ(collider.AttachedRigidbody(), &body);
    // The ground's top is at y = 0.5 and the shell's bottom is 0.5 + 0.25 = 0.75 below the faller,
    // so they meet when the faller has come down to about 1.25.
    EXPECT_LT(faller.transform.Position().y, 1.3f);
    EXPECT_NEAR(recorder.lastNormal.y, 1.0f, 1e-4f);  // away from the ground, toward the faller
    EXPECT_EQ(LogOf(ground).size(), 1u);
    // The ground is told of the parent's body although the collider it met sits on the child.
    EXPECT_EQ(ground.GetComponent<ContactRecorder>()->lastRigidbody, &body);
    EXPECT_NEAR(ground.GetComponent<ContactRecorder>()->lastNormal.y, -1.0f, 1e-4f);
}

class Mover : public engine::Component {
public:
    explicit Mover(glm::vec3 perFrame) : perFrame(perFrame) {}
    void Update() override { transform().Translate(perFrame); }
    glm::vec3 perFrame;
};

TEST_F(PhysicsContacts, KinematicMovedByItsTransformIntoStaticWallEntersOnceThenStays) {
    GameObject& wall = MakeBox(engine, "Wall", Kind::Static, 2.0f);
    GameObject& hazard = MakeBox(engine, "Hazard", Kind::Kinematic, 0.0f);
    hazard.AddComponent<Mover>(glm::vec3(0.1f, 0.0f, 0.0f));

    // Apart until the hazard's right edge passes the wall's left edge at x = 1.5.
    int enteredAfterFrames = 0;
    // Ten moves of 0.1 bring the right edge from 0.5 to 1.5, level with the wall; the eleventh
    // overlaps it by 0.1, which is why 11 is expected.
    for (int frame = 1; frame <= 15; ++frame) {
        engine.Frame(kStep);
        if (enteredAfterFrames == 0 && !LogOf(hazard).empty()) enteredAfterFrames = frame;
    }
    EXPECT_EQ(enteredAfterFrames, 11);
    ASSERT_GE(LogOf(hazard).size(), 2u);
    EXPECT_EQ(LogOf(hazard)[0], "solid enter Wall");
    EXPECT_EQ(LogOf(hazard)[1], "solid stay Wall");
    EXPECT_EQ(LogOf(wall)[0], "solid enter Hazard");
}

TEST_F(PhysicsContacts, IgnoredLayersNeverMeet) {
    engine.physics().IgnoreLayerCollision(3, 4);
    // A overlaps B by 0.5 and C by 0.4, while B and C are 1.1 apart and do not touch, so just
    // layer 3 against layer 4 is put to the test.
    GameObject& a = MakeBox(engine, "A", Kind::Kinematic, 0.0f);
    GameObject& b = MakeBox(engine, "B", Kind::Static, 0.5f);
    GameObject& c = MakeBox(engine, "C", Kind::Dynamic, -0.6f);
    a.layer = 3;
    b.layer = 4;
    c.layer = 4;
    engine.Frame(kStep);
    EXPECT_TRUE(LogOf(a).empty());
    EXPECT_TRUE(LogOf(b).empty());
    EXPECT_TRUE(LogOf(c).empty());
    // Layers run from 0 to 31, so 32 is the first index refused.
    EXPECT_THROW(engine.physics().IgnoreLayerCollision(0, 32), std::out_of_range);
}

enum class Removal { Destroy, Deactivate, DisableCollider };

// The first side's callback does away with the other object, in a frame with two steps.
TEST(PhysicsContactRemoval, OtherSideRemovedFromCallbackGetsNoFurtherEvents) {
    for (Removal removal : {Removal::Destroy, Removal::Deactivate, Removal::DisableCollider}) {
        SCOPED_TRACE(static_cast<int>(removal));
        Engine engine;
        engine.physics().SetGravity({0.0f, 0.0f});
        GameObject& killer = MakeBox(engine, "Killer", Kind::Static, 0.0f, true);
        GameObject& victim = MakeBox(engine, "Victim", Kind::Dynamic, -0.5f);
        // Taken while the victim lives, since after Destroy the handle is what can still be asked;
        // the victim reference is not used again in that case.
        engine::ObjectHandle victimHandle = victim.Handle();
        killer.GetComponent<ContactRecorder>()->onEnter = [&] {
            switch (removal) {
                case Removal::Destroy: engine.scene().Destroy(victim); break;
                case Removal::Deactivate: victim.SetActive(false); break;
                case Removal::DisableCollider: victim.GetComponent<BoxCollider2D>()->SetEnabled(false); break;
            }
        };
        // The second step would report a stay if the pair had outlived the callback.
        engine.Frame(2 * kStep);
        engine.Frame(kStep);

        EXPECT_EQ(LogOf(killer), Log{"trigger enter Victim"});
        EXPECT_EQ(victimHandle.Get() == nullptr, removal == Removal::Destroy);
        if (removal != Removal::Destroy) {
            EXPECT_TRUE(LogOf(victim).empty());
        }
    }
}

// A side that does away with itself ends the pair for the other side too.
TEST_F(PhysicsContacts, ObjectDestroyingItselfOnEnterEndsThePairForBoth) {
    GameObject& a = MakeBox(engine, "A", Kind::Kinematic, 0.0f);
    GameObject& b = MakeBox(engine, "B", Kind::Kinematic, 0.5f);
    // B's log stays empty because A hears of the contact first and is gone before B's turn.
    a.GetComponent<ContactRecorder>()->onEnter = [this, &a] { engine.scene().Destroy(a); };
    engine::ObjectHandle first = a.Handle();
    engine.Frame(kStep);
    engine.Frame(kStep);
    EXPECT_FALSE(first);
    EXPECT_TRUE(LogOf(b).empty());
}

}  // namespace
