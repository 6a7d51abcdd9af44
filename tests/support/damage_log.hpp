#pragma once
// Stands in for the player's health: keeps every "DamagePlayer" amount its object is sent.
#include <string_view>
#include <variant>
#include <vector>

#include "engine/component.hpp"

namespace prowl::test {

class RecordingPlayer : public Component {
public:
    std::vector<float> hits;
    bool OnMessage(std::string_view message, const MessageValue& value) override {
        if (message != "DamagePlayer") return false;
        hits.push_back(std::get<float>(value));
        return true;
    }
};

}  // namespace prowl::test
