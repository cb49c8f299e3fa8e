/*
 * Updates, emits and draws the particles of one system. Each frame Update ages and moves the
 * living ones, then emits from bursts and the steady rate, and Draw later turns the survivors into
 * discs or triangles. Positions and velocities are kept in the object's units or in world units,
 * as simulationSpace says, so emission, gravity and drawing must all make the same choice. Bursts
 * follow the position in the cycle, while the rate carries its fraction from frame to frame.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

// Below half a step of an 8-bit channel: a particle this faint leaves no mark.
constexpr float kInvisibleAlpha = 0.5f / 255.0f;

// Zero degrees is up and positive angles turn counter-clockwise: 90 gives (-1, 0).
glm::vec2 Direction(float degreesFromUp) {
    const float radians = glm::radians(degreesFromUp);
    return {-std::sin(radians), std::cos(radians)};
}

// Leaves out the map's translation, since a direction must turn and stretch but not shift.
glm::vec2 LinearApply(const Affine2D& map, glm::vec2 v) {
    return v.x * map.axisX + v.y * map.axisY;
}

// Solves the two axes for v by Cramer's rule. With axes (2, 0) and (0, 4), the vector (0, -8) has
// determinant 8 and comes back as (0, -2).
glm::vec2 LinearInverseApply(const Affine2D& map, glm::vec2 v) {
    const float determinant = map.axisX.x * map.axisY.y - map.axisY.x * map.axisX.y;
    // An object scaled to nothing has no inverse; zero keeps infinities out of the velocities.
    if (std::abs(determinant) < 1e-12f) return {0.0f, 0.0f};
    return {(v.x * map.axisY.y - v.y * map.axisY.x) / determinant,
            (v.y * map.axisX.x - v.x * map.axisX.y) / determinant};
}

}  // namespace

// Equal bounds use up no random number, so turning a constant into a range shifts what later draws
// receive.
float FloatRange::Draw(Random& random) const {
    return min == max ? min : random.Range(min, max);
}

Color ColorRange::Draw(Random& random) const {
    if (min == max) return min;
    // One factor serves all channels, so the result is a blend of the two colours and not an
    // unrelated mix of channels.
    return Color::Lerp(min, max, random.Range(0.0f, 1.0f));
}

// Does nothing while already playing, which includes a one-shot system whose last particles are
// still alive. Restarting sooner takes a Stop first.
void ParticleSystem::Play() {
    if (playing) return;
    playing = true;
    elapsed = 0.0f;
    rateRemainder = 0.0f;
}

void ParticleSystem::Stop() {
    playing = false;
}

bool ParticleSystem::IsEmitting() const {
    return playing && (looping || elapsed < duration);
}

// The builder has set the most there can be: their room is taken now, so that a system lying
// ready in play (a pickup's sparks) does not allocate in the frame it first emits.
void ParticleSystem::Awake() {
    particles.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
    // Likewise the shape they are drawn with, at the segments most curves take.
    RefreshUnitShape(kDefaultCircleSegments);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Disabling does not clear `playing`, so a system enabled again in mid-cycle carries on from
    // where it was.
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    const float dt = (useUnscaledTime ? time().unscaledDeltaTime : time().deltaTime) * simulationSpeed;
    // Moving comes before emitting, so new particles are first drawn at age zero on their emission
    // point.
    Simulate(dt);
    if (IsEmitting()) AdvanceEmission(dt);
    // A one-shot system is done once it has emitted everything and the last particle has died.
    if (playing && !IsEmitting() && particles.empty()) playing = false;
}

// Advances the cycle by dt. With a looping duration of 5, elapsed 4.9 and dt 0.3, bursts are
// sought in [4.9, 5) and then in [0, 0.2), and elapsed ends at 0.2.
void ParticleSystem::AdvanceEmission(float dt) {
    const float end = elapsed + dt;
    // The floor keeps a looping system of zero duration from taking fmod by zero.
    const float cycleEnd = std::max(duration, 1e-4f);
    if (end < cycleEnd || !looping) {
        EmitBurstsBetween(elapsed, std::min(end, cycleEnd));
    } else {
        EmitBurstsBetween(elapsed, cycleEnd);
        EmitBurstsBetween(0.0f, std::fmod(end - cycleEnd, cycleEnd));
    }
    // At 10 a second and a dt of 0.016 each frame adds 0.16: the seventh reaches 1.12, emits one
    // particle and keeps 0.12.
    rateRemainder += rateOverTime * dt;
    const int fromRate = static_cast<int>(rateRemainder);
    rateRemainder -= static_cast<float>(fromRate);
    Emit(fromRate);
    // A one-shot system stays at the end of its cycle, which is what turns IsEmitting false.
    elapsed = looping && end >= cycleEnd ? std::fmod(end - cycleEnd, cycleEnd) : std::min(end, cycleEnd);
}

// Bursts due in [from, to) of the cycle.
void ParticleSystem::EmitBurstsBetween(float from, float to) {
    for (const ParticleBurst& burst : bursts) {
        for (int cycle = 0; cycle < burst.cycles; ++cycle) {
            const float at = burst.time + static_cast<float>(cycle) * burst.interval;
            // The half-open range gives a burst on the border of two steps to the later one only.
            // With time 0.5, interval 0.1 and 3 cycles, a step over [0.55, 0.65) emits just the
            // repeat at 0.6.
            if (at >= from && at < to) Emit(burst.count);
        }
    }
}

void ParticleSystem::Emit(int count) {
    // Particles beyond the limit are dropped, not queued: with 990 alive of 1000, a request for 25
    // emits 10. The floor covers a limit lowered below the number alive.
    const int room = std::max(0, maxParticles - ParticleCount());
    const int emitted = std::min(count, room);
    // Room for the most there can be, taken at once: growing step by step would allocate in
    // frame after frame of play as the first bursts come out.
    if (particles.size() + static_cast<size_t>(emitted) > particles.capacity()) {
        particles.reserve(static_cast<size_t>(maxParticles));
    }
    const Affine2D objectToWorld = Affine2D::FromMatrix(transform().WorldMatrix());
    for (int i = 0; i < emitted; ++i) {
        glm::vec2 direction;
        glm::vec2 position = EmissionPoint(direction);
        if (simulationSpace == SimulationSpace::World) {
            position = objectToWorld.Apply(position);
            const glm::vec2 turned = LinearApply(objectToWorld, direction);
            // Normalised so that the object's scale moves the emission point but leaves the speed
            // alone. A direction flattened to zero keeps its unturned value, as normalising it
            // would divide by zero.
            direction = glm::length(turned) > 0.0f ? glm::normalize(turned) : direction;
        }
        const float speed = startSpeed.Draw(random());
        // Braces evaluate left to right, so lifetime, size and colour draw their random numbers in
        // this fixed order.
        particles.push_back({position, direction * speed, 0.0f, startLifetime.Draw(random()),
                             startSize.Draw(random()), startColor.Draw(random())});
    }
}

// Returns the point in the object's units and hands back a unit direction through the parameter,
// which each shape must set because Emit passes it uninitialised.
glm::vec2 ParticleSystem::EmissionPoint(glm::vec2& direction) {
    Random& rng = random();
    glm::vec2 position{0.0f};
    switch (shape) {
        case EmissionShape::Circle: {
            const float angle = rng.Range(0.0f, 360.0f);
            // The square root spreads points evenly over the disc rather than bunching them at the centre.
            const float distance = shapeRadius * std::sqrt(rng.Range(0.0f, 1.0f));
            direction = Direction(angle);
            position = direction * distance;
            break;
        }
        case EmissionShape::Cone:
            position = {rng.Range(-shapeRadius, shapeRadius), 0.0f};
            direction = Direction(rng.Range(-coneAngle, coneAngle));
            break;
        case EmissionShape::Box:
            position = {rng.Range(-0.5f, 0.5f) * boxSize.x, rng.Range(-0.5f, 0.5f) * boxSize.y};
            direction = {0.0f, 1.0f};
            break;
    }
    // Replaces the direction only; the point stays where the shape put it.
    if (randomDirection) direction = Direction(rng.Range(0.0f, 360.0f));
    return position;
}

// Local particles need gravity in the object's units to fall straight down in the world. For an
// upright object at scale 2, (0, -10) becomes (0, -5), which drawing doubles again.
glm::vec2 ParticleSystem::SpaceGravity() const {
    const glm::vec2 gravity = engine().physics().Gravity() * gravityModifier;
    if (simulationSpace == SimulationSpace::World) return gravity;
    return LinearInverseApply(Affine2D::FromMatrix(transform().WorldMatrix()), gravity);
}

void ParticleSystem::Simulate(float dt) {
    if (particles.empty() || dt <= 0.0f) return;
    const glm::vec2 gravity = SpaceGravity();
    for (Particle& particle : particles) {
        particle.age += dt;
        // Velocity changes before position uses it: from rest, with gravity -10 and dt 0.1, the
        // particle already moves -0.1 in this step.
        particle.velocity += gravity * dt;
        particle.position += particle.velocity * dt;
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::Draw(DrawList& list, const CameraView& view) {
    if (particles.empty()) return;
    const Affine2D toWorld =
        simulationSpace == SimulationSpace::World ? SpaceToWorld(view) : LocalToWorld(view);
    Bounds2D bounds;
    float largest = 0.0f;
    for (const Particle& particle : particles) {
        bounds.Include(particle.position);
        // Size runs in a line from its start to sizeAtEnd times it, so the larger end bounds the
        // whole life: 0.2 with sizeAtEnd 3 counts as 0.6.
        largest = std::max(largest, std::abs(particle.size) * std::max(1.0f, sizeAtEnd));
    }
    // The bounds hold centres only, hence the growth before the whole system is skipped.
    if (!list.InView(bounds.Grown(largest).Transformed(toWorld))) return;
    const float worldScale = toWorld.LargestScale();
    const float largestRadiusPixels = 0.5f * largest * worldScale * view.PixelsPerUnit();
    if (particleShape == ShapeKind::Circle && largestRadiusPixels <= kLargestDiscRadiusPixels) {
        DrawDiscs(list, toWorld, worldScale);
        return;
    }
    // Must come before room is taken, since the vertex count per particle depends on it.
    RefreshUnitShape(CircleSegmentsFor(largestRadiusPixels));
    const std::span<Vertex> room = list.Room(particles.size() * unitShape.size());
    size_t written = 0;
    for (const Particle& particle : particles) {
        const auto look = SeenLook(particle, list, toWorld, worldScale);
        if (!look) continue;
        for (const Vertex& vertex : unitShape) {
            room[written++] = {toWorld.Apply(particle.position + vertex.position * look->size),
                               look->color * vertex.color};
        }
    }
    // Room was taken for every particle; only the vertices of those not skipped are handed over.
    list.AddWritten(Key(), written);
}

// Round particles are discs the backend draws whole: at a handful of triangles each, the dozens
// on screen were the largest part of the backend's work in a round.
void ParticleSystem::DrawDiscs(DrawList& list, const Affine2D& toWorld, float worldScale) const {
    for (const Particle& particle : particles) {
        const auto look = SeenLook(particle, list, toWorld, worldScale);
        if (!look) continue;
        const float radius = 0.5f * std::abs(look->size);
        // The disc is a centre with two axes one radius long, so an unevenly scaled object
        // stretches it into an ellipse.
        list.AddDisc(Key(), {toWorld.After({particle.position, {radius, 0.0f}, {0.0f, radius}}), look->color});
    }
}

std::optional<ParticleSystem::Look> ParticleSystem::SeenLook(const Particle& particle, const DrawList& list,
                                                             const Affine2D& toWorld, float worldScale) const {
    // A zero lifetime counts as fully aged instead of dividing by zero.
    const float life = particle.lifetime > 0.0f ? particle.age / particle.lifetime : 1.0f;
    // Size 2 with sizeAtEnd 0.5 is 1.5 at half life.
    const float size = particle.size * (1.0f + (sizeAtEnd - 1.0f) * life);
    const Color tint = colorOverLifetime ? Color::Lerp(colors::kWhite, colorAtEnd, life) : colors::kWhite;
    const Color color = particle.color * tint;
    if (color.a < kInvisibleAlpha) return std::nullopt;
    const glm::vec2 center = toWorld.Apply(particle.position);
    const float reach = 0.5f * std::abs(size) * worldScale;
    if (!list.InView({center - glm::vec2(reach), center + glm::vec2(reach)})) return std::nullopt;
    return Look{size, color};
}

void ParticleSystem::RefreshUnitShape(int segments) {
    // Segment counts come in a few fixed steps, so small changes of size on screen mostly reuse
    // the mesh.
    if (!unitShape.empty() && unitShapeKind == particleShape && unitShapeSegments == segments) return;
    // Unit size and white let Draw scale and tint one mesh for every particle.
    RetessellateShape({particleShape, {1.0f, 1.0f}, 0.25f, 0.2f, {}, 0}, unitShape, segments);
    unitShapeKind = particleShape;
    unitShapeSegments = segments;
}

}  // namespace engine
