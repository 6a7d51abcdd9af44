#pragma once
// Signed distance functions in 2D for painting the sprites: negative inside,
// positive outside, in the same units as the point.
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

namespace prowl::sdf {

inline constexpr float kPi = 3.14159265f;

inline float Circle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

inline float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half) {
    glm::vec2 d = glm::abs(p - c) - half;
    return glm::length(glm::max(d, glm::vec2(0.f))) + std::min(std::max(d.x, d.y), 0.f);
}

inline float RoundBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r) { return Box(p, c, half - glm::vec2(r)) - r; }

// A capsule around the segment a-b.
inline float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
    glm::vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
    return glm::length(pa - ba * h) - r;
}

inline float Ring(glm::vec2 p, glm::vec2 c, float r, float halfWidth) {
    return std::abs(glm::length(p - c) - r) - halfWidth;
}

// Part of a ring from angle a0 counter-clockwise to a1 (radians), with round ends.
inline float Arc(glm::vec2 p, glm::vec2 c, float r, float halfWidth, float a0, float a1) {
    glm::vec2 q = p - c;
    float span = a1 - a0;
    float rel = std::atan2(q.y, q.x) - a0;
    rel = rel - 2.f * kPi * std::floor(rel / (2.f * kPi));
    if (rel <= span) return Ring(p, c, r, halfWidth);
    glm::vec2 e0 = c + r * glm::vec2(std::cos(a0), std::sin(a0));
    glm::vec2 e1 = c + r * glm::vec2(std::cos(a1), std::sin(a1));
    return std::min(glm::length(p - e0), glm::length(p - e1)) - halfWidth;
}

// Any simple polygon.
inline float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        glm::vec2 e = v[j] - v[i], w = p - v[i];
        glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
        d = std::min(d, glm::dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// A star of n points with its first point at angle `rot` (radians).
inline float Star(glm::vec2 p, glm::vec2 c, float outer, float inner, int n, float rot) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < 2 * n; ++i) {
        float a = rot + kPi * float(i) / float(n);
        float r = (i % 2) ? inner : outer;
        v.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return Polygon(p, v);
}

inline float Ellipse(glm::vec2 p, glm::vec2 c, glm::vec2 radii) {
    glm::vec2 q = (p - c) / radii;
    return (glm::length(q) - 1.f) * std::min(radii.x, radii.y);
}

inline float Union(float a, float b) { return std::min(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }
inline float Intersect(float a, float b) { return std::max(a, b); }

}  // namespace prowl::sdf
