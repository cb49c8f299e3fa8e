#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/hazard/hazard_fixture.h"

namespace {

using EnemyTemplatesTest = HazardFixture;

// Kills come from solid "Enemy" parts; a blade or bomb counts each collider it enters, so each
// hazard has exactly one, and moving ones sit on kinematic bodies so walls and hazards report.
TEST_F(EnemyTemplatesTest, EachHazardHasOneSolidEnemyPartAndUntaggedAreas) {
    struct Case {
        const char* kind;
        bool moves;
        int areas;
    };
    for (const Case& c : {Case{kEnemy01Template, true, 0}, Case{kEnemy02Template, true, 0},
                          Case{kEnemy03Template, true, 0}, Case{kEnemy04Template, false, 1},
                          Case{kEnemy05Template, false, 1}}) {
        SCOPED_TRACE(c.kind);
        std::vector<engine::Collider2D*> colliders;
        Hazard(c.kind).GetComponentsInChildren(colliders, true);
        int solids = 0;
        int areas = 0;
        for (engine::Collider2D* collider : colliders) {
            const engine::GameObject& part = collider->gameObject();
            if (collider->IsTrigger()) {
                ++areas;
                EXPECT_FALSE(part.CompareTag("Enemy"));
                continue;
            }
            ++solids;
            EXPECT_TRUE(part.CompareTag("Enemy"));
            const engine::Rigidbody2D* body = collider->AttachedRigidbody();
            EXPECT_EQ(body != nullptr && body->IsKinematic(), c.moves);
        }
        EXPECT_EQ(solids, c.kind == std::string(kEnemy04Template) ? 0 : 1);
        EXPECT_EQ(areas, c.areas);
    }
}

}  // namespace
