#pragma once
// StrikeAim: which prey an attack goes for, and where a leap at it lands. A strike picks
// the living prey within its reach and a cone around the heading, nearest first (a prey
// off to the side counts as a little farther); a leap aims at where that prey will be
// when the leap ends and stops short of it, never beyond.
#include <span>

#include <glm/glm.hpp>

namespace prowl {

struct StrikeAim {
    struct Candidate {
        glm::vec3 position;  // the animal's origin
    };

    // Index of the best candidate for a strike from `self` heading along `forward`, within
    // `reach` flat units and `coneDegrees` either side; -1 when none qualifies.
    static int Pick(const glm::vec3& self, const glm::vec3& forward, std::span<const Candidate> candidates, float reach,
                    float coneDegrees);
    // Flat angle in degrees between `forward` and the way from `self` to `at` (0..180).
    static float OffHeading(const glm::vec3& self, const glm::vec3& forward, const glm::vec3& at);
    // Where a leap from `self` at a target now at `at`, moving at `velocity`, lands: `gap`
    // short of the target's place after the leap's own time, and at most `maxLeap` flat
    // units from `self`. The target's height is ignored; `self`'s is kept.
    static glm::vec3 Landing(const glm::vec3& self, const glm::vec3& at, const glm::vec3& velocity, float gap,
                             float maxLeap);
    // Seconds a leap over `distance` flat units lasts.
    static float LeapSeconds(float distance);

    static constexpr float kLeapSpeed = 12.f;    // units per second through the air
    static constexpr float kMinLeapSeconds = 0.12f;
    static constexpr float kMaxLeapSeconds = 0.45f;
};

}  // namespace prowl
