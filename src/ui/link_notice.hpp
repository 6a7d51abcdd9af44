#pragma once
// LinkNotice: where a link is reported to the player, with its address, for a few real
// seconds (so it also shows over a frozen level): one the game could not open, and one
// handed to the browser too, since a browser that never comes up (a desktop without
// one, a blocked pop-up) reports no failure. It sits on an always-active object and
// shows its `box`.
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

    // Opens `url` in the browser; the scene's notice names the page either way.
    static bool Open(const std::string& url);
    // Tells the player the page at `url` could not be opened here (`opened` false) or is
    // opening in the browser.
    static void Report(const std::string& url, bool opened = false);

    void Show(const std::string& url, bool opened = false);
    void Update() override;

private:
    double hideAt_ = 0.0;
};

}  // namespace prowl
