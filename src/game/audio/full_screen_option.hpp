#pragma once
// FullScreenOption: F5 switches between full screen at the display's resolution and a
// 1280x720 window.
#include "engine/component.hpp"

namespace prowl {

class FullScreenOption : public Behaviour {
public:
    static constexpr int kWindowWidth = 1280;  // pixels
    static constexpr int kWindowHeight = 720;

    void Update() override;
};

}  // namespace prowl
