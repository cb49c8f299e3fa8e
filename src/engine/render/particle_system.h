#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/color.h"
#include "engine/render/renderer.h"
#include "engine/render/shape_mesh.h"

namespace engine {

class Random;

// A value drawn uniformly between two bounds for each new particle.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    // Implicit, so a constant reads naturally: `startSize = 0.2f`.
    FloatRange(float value) : min(value), max(value) {}
    FloatRange(float min, float max) : min(min), max(max) {}
    float Draw(Random& random) const;
};

struct ColorRange {
    Color min = colors::kWhite;
    Color max = colors::kWhite;

    ColorRange(Color value = colors::kWhite) : min(value), max(value) {}
    ColorRange(Color min, Color max) : min(min), max(max) {}
    Color Draw(Random& random) const;
};

// `count` particles at `time` seconds into each cycle of the system, repeated `cycles` times
// `interval` seconds apart.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
};

enum class EmissionShape {
    Circle,  // anywhere in a disc of `shapeRadius`, flying outwards
    Cone,    // from a base line of half-width `shapeRadius`, within `coneAngle` of the object's up
    Box,     // anywhere in `boxSize`, flying up
};

enum class SimulationSpace {
    Local,  // particles move with the object
    World,  // particles stay where they were emitted
};

// Small shapes emitted, moved and faded in the frame's game time with the engine's random source.
class ParticleSystem : public Renderer {
public:
    bool looping = true;
    float duration = 5.0f;
    bool playOnAwake = true;
    int maxParticles = 1000;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;

    FloatRange startLifetime{5.0f};
    FloatRange startSpeed{5.0f};
    FloatRange startSize{1.0f};
    ColorRange startColor;
    // Times the physics world's gravity.
    float gravityModifier = 0.0f;
    SimulationSpace simulationSpace = SimulationSpace::Local;

    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;

    EmissionShape shape = EmissionShape::Cone;
    float shapeRadius = 1.0f;
    // Half the opening of the cone, degrees.
    float coneAngle = 25.0f;
    glm::vec2 boxSize{1.0f, 1.0f};
    // Any direction, whatever the shape.
    bool randomDirection = false;

    // Colour and size over a particle's life: from the start values to these multiples of them.
    bool colorOverLifetime = false;
    Color colorAtEnd = colors::kWhite.WithAlpha(0.0f);
    float sizeAtEnd = 1.0f;

    ShapeKind particleShape = ShapeKind::Circle;

    void Play();
    // Stops emitting; particles already out live their lives.
    void Stop();
    bool IsPlaying() const { return playing; }
    bool IsEmitting() const;
    // Some particle is still alive.
    bool IsAlive() const { return !particles.empty(); }
    void Clear() { particles.clear(); }
    void Emit(int count);
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    // Seconds into the current cycle.
    float Elapsed() const { return elapsed; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Draw(DrawList& list, const CameraView& view) override;

private:
    struct Particle {
        glm::vec2 position;
        glm::vec2 velocity;
        float age;
        float lifetime;
        float size;
        Color color;
    };

    void AdvanceEmission(float dt);
    void EmitBurstsBetween(float from, float to);
    void Simulate(float dt);
    glm::vec2 EmissionPoint(glm::vec2& direction);
    glm::vec2 SpaceGravity() const;
    // How a particle looks now, when it is in sight and not too faint to leave a mark.
    struct Look {
        float size = 0.0f;
        Color color;
    };

    void DrawDiscs(DrawList& list, const Affine2D& toWorld, float worldScale) const;
    std::optional<Look> SeenLook(const Particle& particle, const DrawList& list, const Affine2D& toWorld,
                                 float worldScale) const;
    // The shape every particle is drawn with, tessellated for the largest particle's size on screen.
    void RefreshUnitShape(int segments);

    std::vector<Particle> particles;
    std::vector<Vertex> unitShape;
    ShapeKind unitShapeKind = ShapeKind::Rectangle;
    int unitShapeSegments = 0;
    float elapsed = 0.0f;
    float rateRemainder = 0.0f;
    bool playing = false;
};

}  // namespace engine
