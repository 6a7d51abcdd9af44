#pragma once
// SplashScreen: the first scene's only behaviour. Keeps the splash up for a few
// seconds of game time, then opens the menu. Given `ready` (what the splash waits for
// while it shows, the browser's clips), it opens the menu as soon as that holds, after
// kMinSeconds of the logo and within kSeconds whatever it says.
#include <functional>

#include "engine/component.hpp"

namespace prowl {

class SplashScreen : public Behaviour {
public:
    static constexpr float kSeconds = 3.f;     // scaled seconds before "MainMenu" loads, at most
    static constexpr float kMinSeconds = 0.8f;  // the logo shows at least this long when `ready` is set

    std::function<bool()> ready;

    void Start() override;

private:
    Routine ShowThenMenu();
};

}  // namespace prowl
