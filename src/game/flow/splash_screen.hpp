#pragma once
// SplashScreen: the first scene's only behaviour. Keeps the splash up for a few
// seconds of game time, then opens the menu.
#include "engine/component.hpp"

namespace prowl {

class SplashScreen : public Behaviour {
public:
    static constexpr float kSeconds = 3.f;  // scaled seconds before "MainMenu" loads

    void Start() override;

private:
    Routine ShowThenMenu();
};

}  // namespace prowl
