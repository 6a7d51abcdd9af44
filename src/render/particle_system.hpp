#pragma once
// ParticleSystem: simple CPU particles, simulated in Update in game time and drawn as
// camera-facing quads. Presets give rain, snow, falling leaves, a blood burst, a
// water splash and fire. Weather presets fill a box around the main camera; the
// others emit from their object. Counts follow the graphics quality.
#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "engine/color.hpp"
#include "engine/component.hpp"
#include "render/draw_registry.hpp"

namespace prowl {

enum class ParticlePreset { Custom, Rain, Snow, Leaves, Blood, Splash, Fire };
enum class ParticleShape { Disc, Streak, Leaf, Flame };

struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float lifetime;
    float size;
    float spin;     // radians, leaves
    float seed;     // 0..1, per particle variety
};

class ParticleSystem : public Component, public DrawRegistry<ParticleSystem> {
public:
    ParticleShape shape = ParticleShape::Disc;
    bool looping = true;
    bool playOnAwake = true;
    float emissionRate = 20.f;          // particles per second while playing
    int burst = 0;                      // particles emitted at once by Play()
    int maxParticles = 500;             // before the quality's particle fraction
    glm::vec2 lifetime{1.f, 2.f};       // seconds, min..max
    glm::vec2 speed{1.f, 2.f};          // metres per second, min..max
    glm::vec3 direction{0.f, 1.f, 0.f}; // emission direction (object space)
    float spread = 0.3f;                // 0 straight, 1 any direction in the hemisphere, 2 sphere
    glm::vec3 gravity{0.f, -9.81f, 0.f};
    float drag = 0.f;                   // fraction of velocity lost per second
    glm::vec3 boxHalfExtents{0.f};      // emission volume around the origin
    float clearRadius = 0.f;            // no particle is born this close (across) to the centre
    bool aroundCamera = false;          // the volume follows the main camera (weather)
    float flutter = 0.f;                // sideways sway, metres per second (leaves, snow)
    glm::vec2 size{0.1f, 0.1f};         // metres at birth and at death
    Color startColor{1.f, 1.f, 1.f, 1.f};
    Color endColor{1.f, 1.f, 1.f, 0.f};
    bool additive = false;              // glows (fire)

    // Sets every field for one of the presets.
    void ApplyPreset(ParticlePreset preset);
    static ParticleSystem* Create(class GameObject* owner, ParticlePreset preset);

    void Play();   // starts emitting; fires the burst
    void Stop();   // stops emitting; live particles finish
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Particle cap after the quality's particle fraction.
    int EffectiveMax() const;

    ParticleSystem();
    void Start() override;
    void Update() override;
    // Advances the simulation by `dt` seconds (Update calls it with the frame time).
    void Simulate(float dt);

private:
    glm::vec3 EmitCenter() const;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool started_ = false;
    float emitDebt_ = 0.f;
    std::mt19937 rng_;
};

}  // namespace prowl
