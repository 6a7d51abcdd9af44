#pragma once
// LinkNotice: where a link the game could not open in a browser is reported to the
// player, with its address, for a few real seconds (so it also shows over a frozen
// level). It sits on an always-active object and shows its `box`.
#include <string>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "ui/widgets.hpp"

namespace prowl {

class LinkNotice : public Behaviour {
public:
    static constexpr double kSeconds = 6.0;
    Ref<GameObject> box;  // shown with the message
    Ref<Text> label;

    // Opens `url` in the browser; when that is not possible the scene's notice says so.
    static bool Open(const std::string& url);
    // Tells the player the page at `url` could not be opened here.
    static void Report(const std::string& url);

    void Show(const std::string& url);
    void Update() override;

private:
    double hideAt_ = 0.0;
};

}  // namespace prowl
