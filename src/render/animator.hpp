#pragma once
// Animator: named bool and float parameters that a model's pose controller turns
// into poses. Game code only sets and reads parameters.
#include <map>
#include <string>
#include <string_view>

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

    const std::map<std::string, bool, std::less<>>& bools() const { return bools_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

private:
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace prowl
