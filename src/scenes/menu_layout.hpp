#pragma once
// MenuLayout: the look of the splash and menu screens in one place: the palette and
// the widget shapes (cards, big labelled buttons, round icon buttons, pop-up panels
// whose first child slides). All sizes and positions are canvas units of the
// 1280x720 reference canvas, which scales with the window height.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/color.hpp"
#include "engine/ref.hpp"
#include "ui/layout_item.hpp"
#include "ui/widgets.hpp"

namespace prowl {

class GameObject;
class TweenPosition;

namespace palette {
inline const Color ink = Color32(40, 48, 62);          // text on light cards
inline const Color inkSoft = Color32(96, 106, 122);
inline const Color cream = Color32(252, 248, 238);     // card face
inline const Color green = Color32(86, 186, 80);
inline const Color orange = Color32(247, 152, 40);
inline const Color blue = Color32(60, 146, 228);
inline const Color purple = Color32(146, 96, 214);
inline const Color red = Color32(228, 78, 68);
inline const Color gold = Color32(255, 198, 36);
inline const Color teal = Color32(34, 160, 150);
inline const Color dim = Color(0.05f, 0.08f, 0.1f, 0.55f);  // behind a modal card
}  // namespace palette

// A panel the menu controller switches: `root` covers the canvas (dimmed or clear,
// blocking the pointer either way), `slide` is its first child, and the content
// goes on `card` inside the slide.
struct MenuPanel {
    GameObject* root = nullptr;
    GameObject* slide = nullptr;
    GameObject* card = nullptr;
    TweenPosition* tween = nullptr;  // only on panels that slide
};

class MenuLayout {
public:
    static constexpr float kSlideSeconds = 0.35f;
    static constexpr float kSlideDistance = 760.f;  // from below the bottom edge

    // The panel, hidden. With `slides`, the slide child starts off screen and its
    // tween brings it to rest; `cardSize` 0 makes the slide itself the content area.
    static MenuPanel Panel(GameObject* parent, const std::string& name, glm::vec2 cardSize, glm::vec2 cardPos,
                           bool slides, bool dimmed = true);
    // A rounded card with a soft shadow and an optional title along its top.
    static GameObject* Card(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                            glm::vec2 pos, const std::string& title = "", Color face = palette::cream);
    static Text* Title(GameObject* card, const std::string& text, float width, int size = 40);
    // Body text, wrapped and centred.
    static Text* Body(GameObject* parent, const std::string& name, const std::string& text, int size,
                      glm::vec2 anchor, glm::vec2 boxSize, glm::vec2 pos, Color color = palette::ink);
    // A raised button with its label and, when given, an icon to the left of it.
    static Button* BigButton(GameObject* parent, const std::string& name, const std::string& label,
                             const std::string& icon, Color color, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos);
    // A round button carrying an icon, with an optional caption below it.
    static Button* RoundButton(GameObject* parent, const std::string& name, const std::string& icon, Color color,
                               glm::vec2 anchor, float diameter, glm::vec2 pos, const std::string& caption = "");
    // The round close button in the top right corner of a card.
    static Button* CloseButton(GameObject* card, const std::string& name);
    // The round back button in the top left corner of a card.
    static Button* BackButton(GameObject* card, const std::string& name);
    // A label with a dark outline, readable over any backdrop.
    static Text* ShadowText(GameObject* parent, const std::string& name, const std::string& text, int size,
                            glm::vec2 anchor, glm::vec2 boxSize, glm::vec2 pos, Color color = colors::white);
    // The same shapes placed and coloured by a layout item: a panel's `size` and `pos`
    // are its card's (`slides`, `dimmed` default to false and true), a card's `text` is
    // its title, a title's width is `size.x`, a round button's diameter `size.x` and
    // its caption `text`.
    static MenuPanel Panel(GameObject* parent, const LayoutItem& item);
    static GameObject* Card(GameObject* parent, const LayoutItem& item);
    static Text* Title(GameObject* card, const LayoutItem& item);
    static Text* Body(GameObject* parent, const LayoutItem& item);
    static Button* BigButton(GameObject* parent, const LayoutItem& item);
    static Button* RoundButton(GameObject* parent, const LayoutItem& item);
    static Text* ShadowText(GameObject* parent, const LayoutItem& item);

    // The icon image a button made here carries, or nullptr.
    static Image* IconOf(Button* button);

    // onClick that calls `op` on `target`; an emptied target is a missing reference,
    // which the dispatcher logs.
    template <class T>
    static std::function<void()> Call(T* target, void (T::*op)()) {
        Ref<T> ref(target);
        return [ref, op] { (ref.operator->()->*op)(); };
    }
    template <class T, class Arg>
    static std::function<void()> Call(T* target, void (T::*op)(Arg), std::decay_t<Arg> arg) {
        Ref<T> ref(target);
        return [ref, op, arg] { (ref.operator->()->*op)(arg); };
    }
};

}  // namespace prowl
