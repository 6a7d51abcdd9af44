/*
 * Moves between two states, at most once per Update: pad use while the controls show calls Hide,
 * and a press of the pointer while they are hidden calls Show. Hide notes the components it turned
 * off and Show turns on just those, so an Image or Text that was already off stays off.
 */
#include "scenes/touch_controls_switch.hpp"

#include <cmath>

#include "engine/input.hpp"

namespace prowl {

namespace {
constexpr KeyCode kPadKeys[] = {KeyCode::PadA, KeyCode::PadB, KeyCode::PadX, KeyCode::PadY,
                                KeyCode::PadLeftShoulder, KeyCode::PadRightShoulder, KeyCode::PadStart,
                                KeyCode::PadBack};
}  // namespace

bool TouchControlsSwitch::PadUsedThisFrame(float stickThreshold) {
    for (KeyCode k : kPadKeys)
        if (Input::GetKeyDown(k)) return true;
    // The sign is dropped so both directions count: with a threshold of 0.3, -0.35 is use and 0.2
    // is not.
    return std::abs(Input::GetAxis("Horizontal", "pad")) >= stickThreshold ||
           std::abs(Input::GetAxis("Vertical", "pad")) >= stickThreshold;
}

bool TouchControlsSwitch::PointerUsedThisFrame() {
    for (const PointerEvent& e : Input::pointerEvents())
        if (e.type == PointerEvent::Type::Down) return true;
    return false;
}

void TouchControlsSwitch::Update() {
    // A touch wins over a pad used in the same frame: the player reached for the screen.
    if (hidden_ && PointerUsedThisFrame()) Show();
    else if (!hidden_ && PadUsedThisFrame(stickThreshold)) Hide();
}

void TouchControlsSwitch::Hide() {
    hidden_ = true;
    for (Ref<GameObject>& w : widgets) {
        GameObject* g = w.get();
        if (!g) continue;
        for (Image* img : g->GetComponentsInChildren<Image>(true))
            if (img->enabled()) {
                img->SetEnabled(false);
                images_.emplace_back(img);
            }
        for (Text* t : g->GetComponentsInChildren<Text>(true))
            if (t->enabled()) {
                t->SetEnabled(false);
                texts_.emplace_back(t);
            }
    }
}

void TouchControlsSwitch::Show() {
    hidden_ = false;
    for (Ref<Image>& img : images_)
        if (Image* i = img.get()) i->SetEnabled(true);
    for (Ref<Text>& t : texts_)
        if (Text* x = t.get()) x->SetEnabled(true);
    // Emptied so the next Hide starts afresh; old entries would switch on components that
    // something else had since turned off.
    images_.clear();
    texts_.clear();
}

}  // namespace prowl
