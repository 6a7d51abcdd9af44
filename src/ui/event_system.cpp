/*
 * Turns each frame's pointer and key input into actions on UI controls. ProcessInput takes the
 * pointer events in order: a press is ray-cast through the live canvases to an object, then climbs
 * to the nearest ancestor with a live handler. Pressed buttons, sliders and pointer handlers go
 * into held_ under the pointer's id, and later moves and the release are routed through that entry
 * rather than a new hit test. Text fields use focus_ instead, which decides where the keys go.
 * Callbacks can disable or destroy controls, so DropLost prunes both before the first event and
 * after each one.
 */
#include "ui/event_system.hpp"

#include <algorithm>

#include "engine/application.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "ui/button.hpp"
#include "ui/canvas.hpp"
#include "ui/image.hpp"
#include "ui/input_field.hpp"
#include "ui/pointer_handler.hpp"
#include "ui/slider.hpp"
#include "ui/text.hpp"
#include "ui/ui_layout.hpp"

namespace prowl {
namespace {
template <class T>
T* Live(GameObject* g) {
    T* c = g->GetComponent<T>();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

// The order settles which control answers when one object carries several: a live Button wins over
// a Slider, and so on down. Disabled ones are passed over.
Component* OwnHandler(GameObject* g) {
    if (auto* b = Live<Button>(g)) return b;
    if (auto* s = Live<Slider>(g)) return s;
    if (auto* f = Live<InputField>(g)) return f;
    if (auto* p = Live<PointerHandler>(g)) return p;
    return nullptr;
}

bool IsTarget(GameObject* g) {
    if (auto* img = Live<Image>(g); img && img->raycastTarget) return true;
    if (auto* txt = Live<Text>(g); txt && txt->raycastTarget) return true;
    return OwnHandler(g) != nullptr;
}
}  // namespace

// The first loaded scene that has one wins. ProcessInput returns at once on any other instance, so
// input is not handled twice.
EventSystem* EventSystem::Current() {
    for (Scene* s : Engine::Get().LoadedScenes())
        if (auto* es = s->FindSystem<EventSystem>()) return es;
    return nullptr;
}

// A press on a button's label reaches the button this way. The root canvas's own object is still
// asked before the climb stops. Null gives null.
Component* EventSystem::HandlerOf(GameObject* obj) {
    for (Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent()) {
        if (Component* h = OwnHandler(t->gameObject())) return h;
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->IsRoot()) break;
    }
    return nullptr;
}

// A control drawn smaller than a finger: its target grows to kTouchTarget about its
// centre. Of the grown targets over a point, above whatever the point hits, the one
// whose centre is nearest takes the touch.
GameObject* EventSystem::Raycast(glm::vec2 windowPos, Canvas** canvasOut, bool touch) const {
    std::vector<Canvas*> canvases = Canvas::LiveCanvases();
    std::vector<UiNode> nodes;
    // LiveCanvases is in draw order, so walking it backwards tries the topmost canvas first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* c = *it;
        glm::vec2 p = c->WindowToCanvas(windowPos, Screen::width, Screen::height);
        CollectUiNodes(*c, c->CanvasSize(Screen::width, Screen::height), nodes);
        // kTouchTarget is in window pixels and rects are in canvas units, hence the division. In a
        // 1440-pixel-high window with a 720-unit reference the scale is 2, so half is a quarter of
        // kTouchTarget.
        const float half = 0.5f * kTouchTarget / c->ScaleFactor(Screen::width, Screen::height);
        GameObject* nearest = nullptr;
        float best = 0.f;
        for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
            if (n->raycast && n->rect.Contains(p) && IsTarget(n->object)) {
                // A part of a control (its icon, its label) is that control; a panel's
                // backdrop gives way to a grown target above it.
                GameObject* hit = nearest && !HandlerOf(n->object) ? nearest : n->object;
                if (canvasOut) *canvasOut = c;
                return hit;
            }
            if (!touch || !n->raycast || !OwnHandler(n->object)) continue;
            glm::vec2 centre = n->rect.center();
            // Each axis grows only if it is too small: with half at 20, a 30 x 100 control reaches
            // 20 across and 50 up and down.
            glm::vec2 reach = glm::max(0.5f * (n->rect.max - n->rect.min), glm::vec2(half));
            glm::vec2 d = glm::abs(p - centre);
            float dist = glm::length(d);
            // With centres 12 and 18 units away, the one at 12 is kept. On a tie the node met
            // first, nearer the end of the list, stays.
            if (d.x <= reach.x && d.y <= reach.y && (!nearest || dist < best)) {
                nearest = n->object;
                best = dist;
            }
        }
        // Nothing on this canvas was hit directly, so the grown target wins before a lower canvas
        // is tried.
        if (nearest) {
            if (canvasOut) *canvasOut = c;
            return nearest;
        }
    }
    return nullptr;
}

GameObject* EventSystem::RaycastTarget(glm::vec2 windowPos) const { return Raycast(windowPos, nullptr); }

Component* EventSystem::HandlerAt(glm::vec2 windowPos, bool touch) const {
    return HandlerOf(Raycast(windowPos, nullptr, touch));
}

void EventSystem::SetFocus(InputField* field) {
    InputField* old = focus_.get();
    // Pressing the field that already has focus leaves its caret where it is.
    if (old == field) return;
    focus_ = field;
    if (field) {
        field->focused = true;
        field->CaretToEnd();
    }
    // focus_ already names the new field here, so anything the old one sets off sees the change as
    // done.
    if (old) old->DeactivateInputField();
}

void EventSystem::ProcessInput() {
    if (Current() != this) return;
    DropLost();
    // Keys and text of this frame belong to the field focused when the frame began.
    Ref<InputField> typingTo = focus_;
    for (const PointerEvent& e : Input::pointerEvents()) {
        switch (e.type) {
        case PointerEvent::Type::Down: Down(e); break;
        case PointerEvent::Type::Move: Move(e); break;
        case PointerEvent::Type::Up: Up(e); break;
        }
        DropLost();
    }
    // If an event moved the focus, this frame's keys are dropped instead of landing in the new
    // field.
    if (typingTo && typingTo == focus_) Keyboard();
}

// A dropped hold gets no release call; a disabled Button clears its own pressed flag in OnDisable.
void EventSystem::DropLost() {
    held_.erase(std::remove_if(held_.begin(), held_.end(),
                               [](const Held& h) { return !h.target || !h.target->isActiveAndEnabled() || !h.canvas; }),
                held_.end());
    if (InputField* f = focus_.get(); f && (!f->isActiveAndEnabled() || !f->focused)) focus_ = nullptr;
}

void EventSystem::Down(const PointerEvent& e) {
    // A touch whose release was lost is released before it goes down again.
    if (std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.id == e.id; }))
        Up({PointerEvent::Type::Up, e.id, e.pos});

    Canvas* canvas = nullptr;
    // Pointer id 0 must hit a control exactly; any other id counts as a touch and may use the
    // grown targets.
    Component* handler = HandlerOf(Raycast(e.pos, &canvas, e.id != 0));
    auto* field = dynamic_cast<InputField*>(handler);
    // A press anywhere else, empty space included, ends typing before the pressed control acts.
    if (focus_ && focus_.get() != field) SetFocus(nullptr);
    if (!handler) return;
    glm::vec2 p = canvas->WindowToCanvas(e.pos, Screen::width, Screen::height);

    if (auto* b = dynamic_cast<Button*>(handler)) {
        // The press is still used up: it does not fall through to a control behind.
        if (!b->interactable) return;
        b->pressed = true;
        held_.push_back({e.id, Ref<Component>(b), Ref<Canvas>(canvas)});
        if (b->onPointerDown) Engine::Guard(b, "onPointerDown", b->onPointerDown);
    } else if (auto* s = dynamic_cast<Slider*>(handler)) {
        if (!s->interactable) return;
        held_.push_back({e.id, Ref<Component>(s), Ref<Canvas>(canvas)});
        Engine::Guard(s, "onValueChanged", [&] {
            s->SetValue(s->ValueAt(p, s->TrackRect(canvas->CanvasSize(Screen::width, Screen::height))));
        });
    } else if (field) {
        // No hold is recorded for a field, so its pointer's moves and release do nothing.
        if (field->interactable) SetFocus(field);
    } else if (auto* ph = dynamic_cast<PointerHandler*>(handler)) {
        // Returning before the push also keeps the second pointer's drags and release from the
        // handler.
        if (ph->held()) return;  // one pointer at a time per control
        held_.push_back({e.id, Ref<Component>(ph), Ref<Canvas>(canvas)});
        ph->PointerDown(e.id, p);
    }
}

// There is no hit test here, so a slider keeps following a pointer that has left its rect. Relies
// on DropLost having removed entries whose target or canvas is gone.
void EventSystem::Move(const PointerEvent& e) {
    for (Held& h : held_) {
        if (h.id != e.id) continue;
        glm::vec2 p = h.canvas->WindowToCanvas(e.pos, Screen::width, Screen::height);
        if (auto* s = dynamic_cast<Slider*>(h.target.get())) {
            if (!s->interactable) continue;
            Engine::Guard(s, "onValueChanged", [&] {
                s->SetValue(s->ValueAt(p, s->TrackRect(h.canvas->CanvasSize(Screen::width, Screen::height))));
            });
        } else if (auto* ph = dynamic_cast<PointerHandler*>(h.target.get())) {
            ph->PointerDrag(p);
        }
    }
}

void EventSystem::Up(const PointerEvent& e) {
    auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.id == e.id; });
    if (it == held_.end()) return;
    // Copied and erased first, so the hold is already gone when the callbacks run.
    Held h = *it;
    held_.erase(it);
    if (!h.target || !h.canvas) return;
    glm::vec2 p = h.canvas->WindowToCanvas(e.pos, Screen::width, Screen::height);
    if (auto* b = dynamic_cast<Button*>(h.target.get())) {
        // onPointerUp may destroy the button, so self is tested before b is used again.
        Ref<Component> self(b);
        b->pressed = false;
        if (b->onPointerUp) Engine::Guard(b, "onPointerUp", b->onPointerUp);
        // The up action may have switched the button off or hidden it.
        if (self && b->isActiveAndEnabled() && b->interactable && HandlerAt(e.pos) == b && b->onClick)
            Engine::Guard(b, "onClick", b->onClick);
    } else if (auto* ph = dynamic_cast<PointerHandler*>(h.target.get())) {
        ph->PointerUp(p);
    }
}

void EventSystem::Keyboard() {
    InputField* f = focus_.get();
    if (!f) return;
    // A field switched off while focused loses the focus, and this frame's text with it.
    if (!f->interactable) {
        SetFocus(nullptr);
        return;
    }
    Ref<InputField> field(f);
    if (!Input::inputString().empty()) f->Insert(Input::inputString());
    if (!field) return;
    if (Input::GetKeyDown(KeyCode::Backspace)) f->Backspace();
    if (Input::GetKeyDown(KeyCode::Delete)) f->DeleteForward();
    if (Input::GetKeyDown(KeyCode::LeftArrow)) f->MoveCaret(-1);
    if (Input::GetKeyDown(KeyCode::RightArrow)) f->MoveCaret(1);
    if (Input::GetKeyDown(KeyCode::Home)) f->CaretToStart();
    if (Input::GetKeyDown(KeyCode::End)) f->CaretToEnd();
    // Return comes last, so text typed in the same frame is inserted before the field closes.
    if (field && Input::GetKeyDown(KeyCode::Return)) f->DeactivateInputField();
}

}  // namespace prowl
