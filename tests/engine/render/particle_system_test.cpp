/*
 * Steps an emitter through engine frames of a sixtieth of a second and checks what comes out.
 * Tests set the system's fields first and run frames after, because a burst at time 0 fires in the
 * first frame. Results are read in two ways: from the component's own count and playing state, or
 * from a draw list built on demand, which needs no further frame.
 */
#include "engine/render/particle_system.h"

#include <cmath>

#include <gtest/gtest.h>

#include "render_test_scene.h"

namespace engine {
namespace {

using testing::RenderTestScene;

ParticleSystem& AddBurstSystem(RenderTestScene& scene, int count) {
    ParticleSystem& particles = scene.engine.scene().CreateObject("sparks").AddComponent<ParticleSystem>();
    // Continuous emission is off, so the burst alone decides the count.
    particles.rateOverTime = 0.0f;
    particles.bursts = {{0.0f, count}};
    // One second is 60 frames, so tests that expect a steady count must stay below that or set a
    // longer life.
    particles.startLifetime = 1.0f;
    particles.startSpeed = {1.0f, 3.0f};
    return particles;
}

// Where the round particles are drawn, in the world.
std::vector<glm::vec2> DrawnCentres(const DrawList& list) {
    std::vector<glm::vec2> centres;
    // Reads discs only: particles tessellated into triangles would be missing here, so callers
    // need round ones that are small on screen.
    for (const DiscItem& disc : list.Discs()) centres.push_back(disc.placement.origin);
    return centres;
}

TEST(ParticleSystemTest, BurstEmitsItsCountUpToTheMaximum) {
    // A maximum of 1000 leaves the burst of 30 whole, while a maximum of 12 cuts it to 12.
    for (const auto& [maximum, expected] : {std::pair{1000, 30}, std::pair{12, 12}}) {
        RenderTestScene scene;
        ParticleSystem& particles = AddBurstSystem(scene, 30);
        particles.maxParticles = maximum;
        scene.RunFrames(1);
        EXPECT_EQ(particles.ParticleCount(), expected);
        // The total is now 11 frames, about 0.18 s and well inside the one second life, so no
        // death can hide a second firing.
        scene.RunFrames(10);
        EXPECT_EQ(particles.ParticleCount(), expected) << "a burst fires once per cycle";
    }
}

TEST(ParticleSystemTest, BurstCyclesRepeat) {
    RenderTestScene scene;
    ParticleSystem& particles = AddBurstSystem(scene, 5);
    particles.bursts[0].cycles = 3;
    particles.bursts[0].interval = 0.1f;
    // The cycles fall at 0, 0.1 and 0.2 s. Half a second is past all three and before the first
    // deaths at 1 s, so 3 times 5 particles are alive.
    scene.RunFrames(30);
    EXPECT_EQ(particles.ParticleCount(), 15);
}

TEST(ParticleSystemTest, RateOverTimeEmitsPerSecondOfSimulation) {
    RenderTestScene scene;
    ParticleSystem& particles = scene.engine.scene().CreateObject("dust").AddComponent<ParticleSystem>();
    particles.rateOverTime = 20.0f;
    particles.startLifetime = 10.0f;
    particles.simulationSpeed = 0.5f;
    // 120 frames are 2 s of frame time but 1 s of simulation at half speed, hence 20 particles and
    // not 40. The tolerance of one allows for rounding at the last emission, and the 10 s life
    // keeps deaths out of the count.
    scene.RunFrames(120);
    EXPECT_NEAR(particles.ParticleCount(), 20, 1);
}

TEST(ParticleSystemTest, StopEndsEmissionAndClearRemovesParticles) {
    RenderTestScene scene;
    ParticleSystem& particles = scene.engine.scene().CreateObject("dust").AddComponent<ParticleSystem>();
    // About one particle a frame. The test leans on the default lifetime outlasting the 20 frames
    // run here, or the count after Stop would drop.
    particles.rateOverTime = 60.0f;
    scene.RunFrames(10);
    ASSERT_TRUE(particles.IsPlaying());
    const int emitted = particles.ParticleCount();
    EXPECT_GT(emitted, 0);

    particles.Stop();
    scene.RunFrames(10);
    // After Stop the system no longer counts as playing even though particles are alive, unlike a
    // one-shot system that runs out by itself.
    EXPECT_FALSE(particles.IsPlaying());
    EXPECT_EQ(particles.ParticleCount(), emitted) << "particles out live on after Stop";

    particles.Clear();
    EXPECT_EQ(particles.ParticleCount(), 0);
    // No frame runs in between: Clear must show in the very next draw list.
    EXPECT_TRUE(scene.Build().Items().empty());
}

TEST(ParticleSystemTest, OneShotSystemStopsPlayingWhenItsLastParticleDies) {
    RenderTestScene scene;
    ParticleSystem& particles = AddBurstSystem(scene, 10);
    particles.looping = false;
    particles.duration = 0.5f;
    particles.startLifetime = 0.75f;
    // 32 frames are 0.53 s: past the duration of 0.5 s, so emission is over, but short of the 0.75
    // s life, so the particles keep the system playing.
    scene.RunFrames(32);
    EXPECT_TRUE(particles.IsPlaying());
    EXPECT_FALSE(particles.IsEmitting());
    // 52 frames in total are 0.87 s, past the life of the burst emitted at time 0.
    scene.RunFrames(20);
    EXPECT_FALSE(particles.IsPlaying());
    EXPECT_EQ(particles.ParticleCount(), 0);
}

TEST(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    for (const SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
        RenderTestScene scene;
        ParticleSystem& particles = AddBurstSystem(scene, 1);
        // Without speed or radius the particle is born exactly at the emitter and stays there, so
        // the emitter's move is the only thing that can shift it.
        particles.startSpeed = 0.0f;
        particles.shapeRadius = 0.0f;
        particles.simulationSpace = space;
        scene.RunFrames(1);
        // Still in the camera's sight, which reaches about 8.9 units to each side.
        particles.transform().localPosition = {5.0f, 0.0f, 0.0f};
        // Built without another frame: a local particle follows the emitter's present transform to
        // x = 5, a world one keeps the place of its birth at 0.
        const std::vector<glm::vec2> drawn = DrawnCentres(scene.Build());
        ASSERT_EQ(drawn.size(), 1u);
        const float expectedCentre = space == SimulationSpace::Local ? 5.0f : 0.0f;
        EXPECT_NEAR(drawn[0].x, expectedCentre, 1e-4f) << (space == SimulationSpace::Local ? "local" : "world");
    }
}

TEST(ParticleSystemTest, GravityModifierPullsParticlesDown) {
    RenderTestScene scene;
    ParticleSystem& particles = AddBurstSystem(scene, 1);
    particles.startSpeed = 0.0f;
    particles.shapeRadius = 0.0f;
    particles.startSize = 0.01f;
    particles.gravityModifier = 1.0f;
    // The burst comes out in the first frame and 30 more make 0.5 s, a fall of about 1.23 units.
    // The tolerance takes up the error of moving in whole frames.
    scene.RunFrames(31);
    // Half a second of free fall.
    const std::vector<glm::vec2> drawn = DrawnCentres(scene.Build());
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].y, -0.5f * 9.81f * 0.25f, 0.1f);
}

TEST(ParticleSystemTest, ParticlesOutOfSightOrFadedOutAreNotDrawn) {
    RenderTestScene scene;
    ParticleSystem& particles = AddBurstSystem(scene, 40);
    // A row far wider than the view, which reaches about 8.9 units to each side.
    particles.shape = EmissionShape::Box;
    // The row spans x from -20 to 20 and the view shows less than half of it, so some of the 40
    // particles must be drawn and some culled.
    particles.boxSize = {40.0f, 0.1f};
    particles.startSpeed = 0.0f;
    particles.startSize = 0.1f;
    scene.RunFrames(1);
    const std::vector<glm::vec2> drawn = DrawnCentres(scene.Build());
    ASSERT_FALSE(drawn.empty());
    EXPECT_LT(drawn.size(), 40u);
    // The limit is a little above 8.9 because a particle 0.1 across still shows when its centre is
    // just past the edge.
    for (const glm::vec2 centre : drawn) EXPECT_LT(std::abs(centre.x), 9.0f);

    // The start colour is given at birth, so the old particles are cleared and new ones emitted by
    // hand. An alpha of 0.001 is about a quarter of one step in 8 bits.
    particles.startColor = colors::kWhite.WithAlpha(0.001f);
    particles.Clear();
    particles.Emit(40);
    EXPECT_TRUE(scene.Build().Items().empty()) << "too faint to leave a mark";
}

TEST(ParticleSystemTest, SameSeedSameParticles) {
    const auto positions = [](uint32_t seed) {
        // Every call builds its own engine from the seed, so nothing carries over between runs.
        RenderTestScene scene(seed);
        AddBurstSystem(scene, 20).shape = EmissionShape::Circle;
        scene.RunFrames(5);
        return DrawnCentres(scene.Build());
    };
    // The positions are compared exactly, not nearly: one seed must repeat to the last bit.
    EXPECT_EQ(positions(7), positions(7));
    EXPECT_NE(positions(7), positions(8));
}

TEST(ParticleSystemTest, RoundParticlesAreDiscsUntilTheyAreLargeOnScreen) {
    // The test camera shows 72 pixels to a unit: a particle 1 unit across is 36 pixels in radius.
    struct Case {
        ShapeKind shape;
        float size;
        bool discs;
    };
    // Radius 36 pixels is still a disc and 72 is not, so the switch lies between them. A triangle
    // is never a disc, however small.
    for (const Case& c : {Case{ShapeKind::Circle, 1.0f, true}, Case{ShapeKind::Circle, 2.0f, false},
                          Case{ShapeKind::Triangle, 1.0f, false}}) {
        RenderTestScene scene;
        ParticleSystem& particles = AddBurstSystem(scene, 3);
        particles.startSpeed = 0.0f;
        particles.shapeRadius = 0.0f;
        particles.startSize = c.size;
        particles.startColor = Color{0.2f, 0.4f, 0.6f, 0.8f};
        particles.particleShape = c.shape;
        particles.transform().localPosition = {1.0f, 2.0f, 0.0f};
        scene.RunFrames(1);
        const DrawList& list = scene.Build();
        const std::string label = "size " + std::to_string(c.size);
        if (!c.discs) {
            EXPECT_TRUE(list.Discs().empty()) << label;
            EXPECT_FALSE(list.Vertices().empty()) << label;
            continue;
        }
        EXPECT_TRUE(list.Vertices().empty()) << label;
        // One item for each particle of the burst: discs are not merged into a shared item.
        ASSERT_EQ(list.Items().size(), 3u) << label;
        for (const DrawItem& item : list.Items()) {
            EXPECT_EQ(item.kind, DrawItem::Kind::Disc);
            // For an item of kind Disc, first is an index into Discs().
            const DiscItem& disc = list.Discs()[item.first];
            EXPECT_NEAR(glm::distance(disc.placement.origin, glm::vec2(1.0f, 2.0f)), 0.0f, 1e-4f);
            EXPECT_NEAR(glm::length(disc.placement.axisX), 0.5f, 1e-5f) << "the unit disc grows to the particle's radius";
            EXPECT_EQ(disc.color, (Color{0.2f, 0.4f, 0.6f, 0.8f}));
        }
    }
}

}  // namespace
}  // namespace engine
