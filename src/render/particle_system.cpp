/*
 * Moves short-lived particles on the CPU. Update() passes the frame time to Simulate(), which ages
 * and moves the living ones, drops the expired and then asks Emit() for new ones at the emission
 * rate. Play() also fires a one-time burst. The quality setting's particle fraction scales both
 * the cap on live particles and the steady rate, but not the size of a burst.
 */
#include "render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "render/camera.hpp"
#include "render/graphics_quality.hpp"

namespace prowl {

namespace {
// Advanced by each constructor and each Start(), so systems get different random sequences.
uint32_t gSeed = 0x51ed27u;
}

ParticleSystem::ParticleSystem() : rng_(gSeed++) {}

ParticleSystem* ParticleSystem::Create(GameObject* owner, ParticlePreset preset) {
    auto* p = owner->AddComponent<ParticleSystem>();
    p->ApplyPreset(preset);
    return p;
}

// Sets common defaults first, so each case lists only what differs and Custom is simply the
// defaults. Particles already alive are kept and continue under the new settings.
void ParticleSystem::ApplyPreset(ParticlePreset preset) {
    shape = ParticleShape::Disc; looping = true; emissionRate = 20.f; burst = 0; maxParticles = 500;
    lifetime = {1.f, 2.f}; speed = {1.f, 2.f}; direction = {0, 1, 0}; spread = 0.3f; gravity = {0, -9.81f, 0};
    drag = 0.f; boxHalfExtents = glm::vec3(0.f); clearRadius = 0.f; aroundCamera = false; flutter = 0.f; size = {0.1f, 0.1f};
    startColor = {1, 1, 1, 1}; endColor = {1, 1, 1, 0}; additive = false;
    switch (preset) {
    case ParticlePreset::Custom: break;
    case ParticlePreset::Rain:
        shape = ParticleShape::Streak;
        // Thin, faint streaks; none born right over the camera, where one would smear
        // across the view as a bar.
        emissionRate = 1100.f; maxParticles = 1800; lifetime = {0.9f, 1.2f}; speed = {14.f, 17.f};
        direction = {0.08f, -1.f, 0.03f}; spread = 0.02f; gravity = {0, -2.f, 0}; aroundCamera = true;
        boxHalfExtents = {18.f, 2.f, 18.f}; clearRadius = 2.5f; size = {0.007f, 0.007f};
        startColor = {0.8f, 0.86f, 0.95f, 0.55f}; endColor = {0.8f, 0.86f, 0.95f, 0.45f};
        break;
    case ParticlePreset::Snow:
        // About rate times mean lifetime are alive at once: 260 x 5 s = 1300, just under the cap
        // of 1400. A higher rate or longer life needs a higher cap, or births are dropped.
        emissionRate = 260.f; maxParticles = 1400; lifetime = {4.f, 6.f}; speed = {0.8f, 1.4f};
        direction = {0, -1.f, 0}; spread = 0.2f; gravity = {0, 0, 0}; aroundCamera = true; flutter = 0.6f;
        boxHalfExtents = {20.f, 3.f, 20.f}; size = {0.09f, 0.07f};
        startColor = {1.f, 1.f, 1.f, 0.95f}; endColor = {1.f, 1.f, 1.f, 0.6f};
        break;
    case ParticlePreset::Leaves:
        shape = ParticleShape::Leaf;
        emissionRate = 14.f; maxParticles = 120; lifetime = {5.f, 8.f}; speed = {0.4f, 0.9f};
        direction = {0.3f, -1.f, 0.1f}; spread = 0.4f; gravity = {0, 0, 0}; aroundCamera = true; flutter = 1.2f;
        boxHalfExtents = {16.f, 2.f, 16.f}; size = {0.16f, 0.14f};
        startColor = {0.93f, 0.58f, 0.16f, 1.f}; endColor = {0.78f, 0.32f, 0.1f, 0.f};
        break;
    case ParticlePreset::Blood:
        // A one-shot effect: Play() emits 40 at once and leaves steady emission off. The cap of 60
        // at full quality has room for only half of a second burst while the first is alive.
        looping = false; emissionRate = 0.f; burst = 40; maxParticles = 60; lifetime = {0.5f, 0.9f};
        speed = {1.5f, 3.5f}; spread = 1.f; gravity = {0, -9.81f, 0}; size = {0.12f, 0.05f};
        startColor = {0.72f, 0.03f, 0.03f, 1.f}; endColor = {0.45f, 0.f, 0.f, 0.f};
        break;
    case ParticlePreset::Splash:
        looping = false; emissionRate = 0.f; burst = 45; maxParticles = 70; lifetime = {0.4f, 0.8f};
        speed = {2.f, 3.8f}; spread = 0.55f; gravity = {0, -9.81f, 0}; size = {0.09f, 0.05f};
        boxHalfExtents = {0.3f, 0.f, 0.3f};
        startColor = {0.85f, 0.94f, 1.f, 0.9f}; endColor = {0.8f, 0.9f, 1.f, 0.f};
        break;
    case ParticlePreset::Fire:
        shape = ParticleShape::Flame; additive = true;
        emissionRate = 60.f; maxParticles = 90; lifetime = {0.5f, 0.9f}; speed = {0.8f, 1.6f};
        spread = 0.15f; gravity = {0, 0.8f, 0}; drag = 0.5f; boxHalfExtents = {0.25f, 0.f, 0.25f};
        size = {0.45f, 0.1f}; startColor = {1.f, 0.55f, 0.12f, 0.7f}; endColor = {0.85f, 0.15f, 0.03f, 0.f};
        break;
    }
}

// Rounds up and never goes below 1, so even a maxParticles of 0 allows one particle.
int ParticleSystem::EffectiveMax() const {
    float f = GraphicsQuality::Current().particleFraction;
    return std::max(1, int(std::ceil(float(std::max(maxParticles, 0)) * f)));
}

// Calling this again while particles live adds another burst, as far as the cap allows.
void ParticleSystem::Play() {
    playing_ = looping;
    if (burst > 0) Emit(burst);
}

// Ends steady emission only; living particles finish their lives.
void ParticleSystem::Stop() { playing_ = false; }
void ParticleSystem::Clear() { particles_.clear(); emitDebt_ = 0.f; }

void ParticleSystem::Start() {
    rng_.seed(gSeed++);  // copies of one template must not scatter alike
    // Only the first Start() begins playing, so a later one does not repeat the burst.
    if (playOnAwake && !started_) Play();
    started_ = true;
}

// Around the camera, the lowest births are 6 m above it whatever the box height: rain, with a half
// height of 2, starts 6 to 10 m up. Without a main camera the object's own position is used.
glm::vec3 ParticleSystem::EmitCenter() const {
    if (aroundCamera)
        if (Camera* c = Camera::main()) return c->transform()->Position() + glm::vec3(0.f, boxHalfExtents.y + 6.f, 0.f);
    return transform() ? transform()->Position() : glm::vec3(0.f);
}

void ParticleSystem::Emit(int count) {
    std::uniform_real_distribution<float> u(0.f, 1.f);
    int cap = EffectiveMax();
    glm::vec3 c = EmitCenter();
    // Weather around the camera ignores the object's rotation, so rain falls the same way however
    // its owner is turned.
    glm::quat rot = transform() && !aroundCamera ? transform()->Rotation() : glm::quat(1, 0, 0, 0);
    glm::vec3 dir = glm::length(direction) > 1e-6f ? glm::normalize(rot * direction) : glm::vec3(0, 1, 0);
    // Births beyond the cap are dropped silently, not postponed.
    for (int i = 0; i < count && int(particles_.size()) < cap; ++i) {
        Particle p;
        glm::vec3 off((u(rng_) * 2 - 1) * boxHalfExtents.x, (u(rng_) * 2 - 1) * boxHalfExtents.y,
                      (u(rng_) * 2 - 1) * boxHalfExtents.z);
        // Pushed out of the clear circle, keeping its bearing.
        float across = glm::length(glm::vec2(off.x, off.z));
        if (clearRadius > 0.f && across < clearRadius) {
            glm::vec2 d = across > 1e-4f ? glm::vec2(off.x, off.z) / across : glm::vec2(1.f, 0.f);
            // Mirrors the point across the circle's edge: with a clear radius of 2.5, a point 1 m
            // out moves to 4 m. This spreads births between 2.5 and 5 m instead of piling them up
            // on the rim.
            float r = clearRadius + (clearRadius - across);
            off.x = d.x * r;
            off.z = d.y * r;
        }
        p.position = c + off;
        glm::vec3 r(u(rng_) * 2 - 1, u(rng_) * 2 - 1, u(rng_) * 2 - 1);
        if (glm::length(r) > 1e-4f) r = glm::normalize(r);
        if (spread < 2.f && glm::dot(r, dir) < 0.f) r = -r;  // keep to the hemisphere
        // With the hemisphere rule, the widest angle from `direction` is the arctangent of spread:
        // about 17 degrees for 0.3 and 45 for 1.
        glm::vec3 d = glm::normalize(dir + r * spread + glm::vec3(1e-5f));
        p.velocity = d * glm::mix(speed.x, speed.y, u(rng_));
        p.age = 0.f;
        p.lifetime = std::max(0.01f, glm::mix(lifetime.x, lifetime.y, u(rng_)));
        p.size = glm::mix(0.75f, 1.25f, u(rng_));
        p.spin = u(rng_) * glm::two_pi<float>();
        p.seed = u(rng_);
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.f) return;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so removal is cheap but order is not kept. i stays
            // put because the moved particle has not been updated yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        // The clamp stops a long frame with strong drag from reversing the motion.
        p.velocity *= std::max(0.f, 1.f - drag * dt);
        glm::vec3 sway(0.f);
        if (flutter > 0.f) {
            float t = p.age * (1.3f + p.seed) + p.seed * 20.f;
            // Sway is added to the movement but not stored in the velocity, so it neither builds
            // up nor is damped by drag. The seed gives each particle its own rhythm.
            sway = glm::vec3(std::sin(t * 1.7f), 0.f, std::cos(t * 1.3f)) * flutter;
            p.spin += dt * (1.5f + 3.f * p.seed);
        }
        p.position += (p.velocity + sway) * dt;
        ++i;
    }
    if (playing_ && emissionRate > 0.f) {
        // Carries fractions of a particle between frames: at 20 per second and 0.02 s steps the
        // debt grows 0.4, 0.8, 1.2, so the third step emits one and keeps 0.2. The whole part is
        // spent even when the cap blocks births, so no backlog bursts out later.
        emitDebt_ += emissionRate * GraphicsQuality::Current().particleFraction * dt;
        int n = int(emitDebt_);
        emitDebt_ -= float(n);
        Emit(n);
    }
}

}  // namespace prowl
