#pragma once
// Wader: shows an animal model in water as being in it. Where the model stands in a
// WaterBody, below its surface, a ring of foam and a spreading ripple
// sit on the surface around the body; in water deeper than the legs the model floats
// with its back just above the surface (swimming) instead of sinking out of sight.
#include "engine/component.hpp"
#include "render/material.hpp"

namespace prowl {

class Wader : public Component {
public:
    Wader() = default;
    // A copy (Instantiate) makes its own ring when it first meets water.
    Wader(const Wader& o)
        : Component(o), bodyLength(o.bodyLength), bodyWidth(o.bodyWidth), legLength(o.legLength) {}

    float bodyLength = 1.2f;  // metres, nose to rump: the ring's length
    float bodyWidth = 0.4f;   // metres across the body: the ring's width
    float legLength = 0.7f;   // ground to body centre

    // Water depth at the model's feet when last updated; 0 on dry ground.
    float depth() const { return depth_; }
    // Metres the body is lifted (through the PoseController) to keep its back above the surface.
    float lift() const { return lift_; }
    // The ring object on the water, or null before the model first met water.
    GameObject* waterline() const { return ring_; }

    void LateUpdate() override;

private:
    void MakeRing();
    GameObject* ring_ = nullptr;
    GameObject* ripple_ = nullptr;
    MaterialPtr rippleMat_;
    float depth_ = 0.f, lift_ = 0.f, time_ = 0.f;
};

}  // namespace prowl
