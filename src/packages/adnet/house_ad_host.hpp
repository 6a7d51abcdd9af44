#pragma once
// HouseAdHost: the object in the surviving scene that carries the house ads. It owns
// the canvas their banners and panels hang under (drawn above the game's own UI) and
// runs their timers in real time, so loads finish and videos play while the game
// stands still at time scale 0.
#include <functional>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace prowl {
class GameObject;
class Transform;
}

namespace prowl::adnet {

class HouseAdHost : public Component {
public:
    static constexpr int kSortingOrder = 1000;

    // The host, made on first use in the scene that survives every load.
    static HouseAdHost& Get();

    // Calls `fn` once `seconds` of real (unscaled) time have passed, during Update.
    void After(float seconds, std::function<void()> fn);
    // Parent for full-screen panels.
    Transform* Layer() const;
    // Parent for banners: the host's first child, so every panel draws over them.
    Transform* BannerLayer() const;

    void Update() override;

private:
    struct Timer {
        double due;  // Time::unscaledTime
        std::function<void()> fn;
    };
    std::vector<Timer> timers_;
    Ref<GameObject> banners_;
};

}  // namespace prowl::adnet
