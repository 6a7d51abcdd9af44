#pragma once
// EventSystem: delivers pointers and keyboard text to the UI, once per frame in the
// input stage. Each pointer (the mouse is id 0, touches have their own ids) goes to
// the topmost pointer target under it: an Image or Text that is a raycast target, or
// a widget's own rect. The event then goes to the nearest enabled widget at or above
// that target (Button, Slider, InputField, PointerHandler); a widget that is not
// interactable swallows it. A pointer that went down on a widget stays with it
// until released, so several pointers work at once. Widget actions run inside the
// engine's error policy.
//
// Every scene with a canvas has one; the first in the loaded scenes serves all
// canvases, so a persistent overlay and the active scene share one pointer state.
#include <vector>

#include <glm/glm.hpp>

#include "engine/input.hpp"
#include "engine/ref.hpp"
#include "engine/scene.hpp"

namespace prowl {

class Canvas;
class Component;
class GameObject;
class InputField;

class EventSystem : public SceneSystem {
public:
    explicit EventSystem(Scene&) {}

    void ProcessInput() override;

    // The event system serving the loaded scenes, if any.
    static EventSystem* Current();

    InputField* focus() const { return focus_.get(); }
    // Moves keyboard focus; the field losing it ends its edit.
    void SetFocus(InputField* field);

    // The topmost pointer target under a window position (pixels, origin top left),
    // for a window of Screen::width x Screen::height.
    GameObject* RaycastTarget(glm::vec2 windowPos) const;
    // The widget an event at `windowPos` goes to, or nullptr. A finger (`touch`) also
    // reaches a control drawn smaller than kTouchTarget from just outside it.
    Component* HandlerAt(glm::vec2 windowPos, bool touch = false) const;
    // Window pixels (CSS pixels in a browser) a finger's target spans at least, each way.
    static constexpr float kTouchTarget = 48.f;
    // The enabled widget at or above `obj`, or nullptr.
    static Component* HandlerOf(GameObject* obj);

private:
    struct Held {
        int id;
        Ref<Component> target;
        Ref<Canvas> canvas;
    };
    GameObject* Raycast(glm::vec2 windowPos, Canvas** canvasOut, bool touch = false) const;
    void Down(const PointerEvent& e);
    void Move(const PointerEvent& e);
    void Up(const PointerEvent& e);
    void Keyboard();
    void DropLost();

    std::vector<Held> held_;
    Ref<InputField> focus_;
};

}  // namespace prowl
