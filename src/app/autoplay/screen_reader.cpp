/*
 * Look rebuilds the list of buttons from the live canvases, and the lookups search that list in
 * the order it was filled. The pointers they return point into it, so they hold until the next
 * Look. Between two calls a button is recognised by its address, which carries over its count of
 * frames at rest. Words to look for must be upper case already, since names and labels are
 * upper-cased while words are compared as given.
 */
#include "app/autoplay/screen_reader.hpp"

#include <algorithm>
#include <cctype>

#include "engine/application.hpp"
#include "engine/game_object.hpp"
#include "engine/transform.hpp"
#include "ui/button.hpp"
#include "ui/canvas.hpp"
#include "ui/event_system.hpp"
#include "ui/text.hpp"
#include "ui/ui_layout.hpp"

namespace prowl {

std::string Upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

namespace {
void CollectLabels(const GameObject* obj, std::string& out) {
    // An inactive object ends the walk here, so its active children add no labels either.
    if (!obj->activeSelf()) return;
    if (auto* t = obj->GetComponent<Text>(); t && t->enabled() && !t->text.empty()) {
        if (!out.empty()) out += ' ';
        out += t->text;
    }
    for (Transform* ch : obj->transform()->children()) CollectLabels(ch->gameObject(), out);
}

// Labels by whole words ("OK" is not in "BOOK"), object names by any part ("RateLaterBtn").
bool Holds(const ButtonSight& b, const std::vector<std::string>& words) {
    // The spaces at both ends let a word at the edge of the label match too: " OK " is found in "
    // OK ", but not in " BOOK ".
    std::string label = " ";
    for (char c : b.label) label += std::isspace(static_cast<unsigned char>(c)) ? ' ' : c;
    label += ' ';
    for (const std::string& w : words)
        if (label.find(' ' + w + ' ') != std::string::npos || b.name.find(w) != std::string::npos) return true;
    return false;
}
}  // namespace

std::string ScreenReader::LabelsOf(const GameObject* obj) {
    std::string out;
    if (obj) CollectLabels(obj, out);
    return Upper(out);
}

bool ScreenReader::IsUnder(const GameObject* obj, const GameObject* ancestor) {
    // The walk starts at the object itself, so an object counts as under itself; a null object is
    // under nothing.
    for (Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

void ScreenReader::Look() {
    buttons_.clear();
    EventSystem* events = EventSystem::Current();
    // Filled afresh from the buttons met in this call, so one that vanishes for a frame starts
    // again at 1.
    std::unordered_map<const Button*, Steady> steady;
    std::vector<UiNode> nodes;
    for (Canvas* canvas : Canvas::LiveCanvases()) {
        CollectUiNodes(*canvas, canvas->CanvasSize(Screen::width, Screen::height), nodes);
        for (const UiNode& n : nodes) {
            auto* b = n.object->GetComponent<Button>();
            if (!b || !b->isActiveAndEnabled() || !n.raycast) continue;
            ButtonSight s;
            s.button = b;
            s.object = n.object;
            s.name = Upper(n.object->name);
            s.label = LabelsOf(n.object);
            s.windowPos = canvas->CanvasToWindow(n.rect.center(), Screen::width, Screen::height);
            // A button still sliding in is not tapped until it comes to rest.
            Steady st{s.windowPos, 1};
            // The comparison is with the previous call's position. A button resting from its first
            // sight counts 1, 2, 3 and can be clickable at the third Look; a move of half a pixel
            // or more sets it back to 1.
            if (auto it = steady_.find(b); it != steady_.end() && glm::length(it->second.pos - s.windowPos) < 0.5f)
                st.frames = it->second.frames + 1;
            steady[b] = st;
            s.clickable = b->interactable && st.frames >= kSteadyFrames && events &&
                          events->HandlerAt(s.windowPos) == b;
            buttons_.push_back(std::move(s));
        }
    }
    steady_ = std::move(steady);
}

const ButtonSight* ScreenReader::Of(const Button* button) const {
    for (const ButtonSight& s : buttons_)
        if (s.button.get() == button) return &s;
    return nullptr;
}

const ButtonSight* ScreenReader::Clickable(const std::vector<std::string>& words, const GameObject* within) const {
    for (const ButtonSight& s : buttons_)
        if (s.clickable && (!within || IsUnder(s.object, within)) && Holds(s, words)) return &s;
    return nullptr;
}

std::vector<const ButtonSight*> ScreenReader::ClickableUnder(const GameObject* within) const {
    std::vector<const ButtonSight*> out;
    for (const ButtonSight& s : buttons_)
        if (s.clickable && IsUnder(s.object, within)) out.push_back(&s);
    return out;
}

}  // namespace prowl
