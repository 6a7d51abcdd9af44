#include "game/player/strike_aim.hpp"

#include <algorithm>
#include <cmath>

namespace prowl {

namespace {

glm::vec2 Flat(const glm::vec3& v) { return {v.x, v.z}; }

}  // namespace

float StrikeAim::OffHeading(const glm::vec3& self, const glm::vec3& forward, const glm::vec3& at) {
    glm::vec2 to = Flat(at - self), f = Flat(forward);
    float lt = glm::length(to), lf = glm::length(f);
    if (lt < 1e-4f) return 0.f;  // standing on it: every way is towards it
    if (lf < 1e-4f) return 180.f;
    float c = std::clamp(glm::dot(to / lt, f / lf), -1.f, 1.f);
    return glm::degrees(std::acos(c));
}

int StrikeAim::Pick(const glm::vec3& self, const glm::vec3& forward, std::span<const Candidate> candidates, float reach,
                    float coneDegrees) {
    int best = -1;
    float bestScore = 0.f;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const glm::vec3& p = candidates[i].position;
        float d = glm::length(Flat(p - self));
        float off = OffHeading(self, forward, p);
        if (d > reach || off > coneDegrees) continue;
        // At the cone's edge a prey counts half as far again as one straight ahead.
        float score = d * (1.f + 0.5f * off / std::max(coneDegrees, 1.f));
        if (best < 0 || score < bestScore) {
            best = int(i);
            bestScore = score;
        }
    }
    return best;
}

float StrikeAim::LeapSeconds(float distance) {
    return std::clamp(distance / kLeapSpeed, kMinLeapSeconds, kMaxLeapSeconds);
}

glm::vec3 StrikeAim::Landing(const glm::vec3& self, const glm::vec3& at, const glm::vec3& velocity, float gap,
                             float maxLeap) {
    // The target's place when the leap ends; the leap's length depends on it, so settle
    // the two in a few rounds (a fleeing deer is slower than the leap, so they converge).
    glm::vec2 s = Flat(self), target = Flat(at);
    for (int i = 0; i < 3; ++i) {
        float len = std::max(0.f, glm::length(target - s) - gap);
        target = Flat(at) + Flat(velocity) * LeapSeconds(len);
    }
    glm::vec2 to = target - s;
    float d = glm::length(to);
    if (d <= gap || d < 1e-4f) return self;  // already there: no leap
    float len = std::min(d - gap, maxLeap);
    glm::vec2 land = s + to / d * len;
    return {land.x, self.y, land.y};
}

}  // namespace prowl
