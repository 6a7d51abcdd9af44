#pragma once
// Animator: named bool and float parameters that a model's pose controller turns
// into poses. Game code only sets and reads parameters. The same component also
// plays one simple property animation: a pulsing scale of its own object (warning
// icons), running while the component is enabled.
#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/component.hpp"

namespace prowl {

class Animator : public Component {
public:
    void SetBool(std::string_view name, bool v) { bools_[std::string(name)] = v; }
    bool GetBool(std::string_view name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }
    void SetFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
    float GetFloat(std::string_view name) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? 0.f : it->second;
    }
    void SetTrigger(std::string_view name) { bools_[std::string(name)] = true; }
    void ResetTrigger(std::string_view name) { bools_[std::string(name)] = false; }
    float speed = 1.f;  // playback rate of every cycle

    struct ScalePulse {
        bool enabled = false;
        glm::vec3 baseScale{1.f};
        float amplitude = 0.15f;  // fraction of baseScale added at the peak
        float period = 0.8f;      // seconds of game time per pulse
    };
    ScalePulse scalePulse;
    void Update() override;

    const std::map<std::string, bool, std::less<>>& bools() const { return bools_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

private:
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    float pulseTime_ = 0.f;
};

}  // namespace prowl
