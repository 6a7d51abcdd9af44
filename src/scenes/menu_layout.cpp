/*
 * Assembles the menu's panels, cards, texts and buttons from UiFactory primitives. The functions
 * with explicit values hold the look and the arithmetic, and the LayoutItem overloads at the end
 * unpack an item and forward to them. A caller starts with Panel, which comes back switched off,
 * and then fills its card. Child objects take their parent's or part's name plus a suffix, and
 * IconOf relies on that naming to find a button's picture again.
 */
#include "scenes/menu_layout.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "packages/tween/tween_position.hpp"
#include "ui/ui_factory.hpp"

namespace prowl {

using F = UiFactory;

// Nests three levels: the root carries the cover and is switched on and off, the slide moves, and
// the card holds the content. Keeping the cover on the root lets it stay still while the slide
// travels.
MenuPanel MenuLayout::Panel(GameObject* parent, const std::string& name, glm::vec2 cardSize, glm::vec2 cardPos,
                            bool slides, bool dimmed) {
    MenuPanel p;
    RectTransform* root = F::MakeStretched(parent, name);
    p.root = root->gameObject();
    // Clear or dimmed, the cover keeps pointers from the screen below.
    Image* cover = p.root->AddComponent<Image>();
    cover->color = dimmed ? palette::dim : colors::clear;

    RectTransform* slide = F::MakeStretched(p.root, name + " Slide");
    p.slide = slide->gameObject();
    if (slides) {
        p.tween = p.slide->AddComponent<TweenPosition>();
        // The slide rises from kSlideDistance below its resting place. Sampling at 0 puts it at
        // that start, and the tween then stays disabled until something enables it. Without
        // `slides`, no tween is created and p.tween keeps its default.
        p.tween->from = {0.f, -kSlideDistance};
        p.tween->to = {0.f, 0.f};
        p.tween->duration = kSlideSeconds;
        p.tween->method = TweenMethod::EaseOut;
        p.tween->Sample(0.f);
        p.tween->SetEnabled(false);
    }
    // A size of exactly {0, 0} means no card: p.card is then the slide itself, and a caller such
    // as BuildShowPanel can put its own card there.
    p.card = cardSize == glm::vec2(0.f) ? p.slide : Card(p.slide, name + " Card", {0.5f, 0.5f}, cardSize, cardPos);
    p.root->SetActive(false);
    return p;
}

GameObject* MenuLayout::Card(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                             glm::vec2 pos, const std::string& title, Color face) {
    // Made before the card so that it lies behind it. A 600 by 400 card at the origin gets a 644
    // by 444 shadow, 8 lower.
    Image* shadow = F::MakeImage(parent, name + " Shadow", "shadow", Color(0.f, 0.f, 0.f, 0.3f), anchor,
                                 size + glm::vec2(44.f), pos + glm::vec2(0.f, -8.f));
    shadow->raycastTarget = false;
    GameObject* card = F::MakeImage(parent, name, "panel", face, anchor, size, pos)->gameObject();
    // Leaves 80 free on each side for the corner buttons, so a 700 wide card has a 540 wide title.
    // Empty text adds no title.
    if (!title.empty()) Title(card, title, size.x - 160.f);
    return card;
}

Text* MenuLayout::Title(GameObject* card, const std::string& text, float width, int size) {
    Text* t = F::MakeText(card, card->name + " Title", text, size, palette::ink, {0.5f, 1.f}, {width, 64.f},
                          {0.f, -48.f});
    t->bold = true;
    t->wrap = false;
    return t;
}

Text* MenuLayout::Body(GameObject* parent, const std::string& name, const std::string& text, int size,
                       glm::vec2 anchor, glm::vec2 boxSize, glm::vec2 pos, Color color) {
    Text* t = F::MakeText(parent, name, text, size, color, anchor, boxSize, pos);
    t->wrap = true;
    t->lineSpacing = 1.1f;
    return t;
}

Button* MenuLayout::BigButton(GameObject* parent, const std::string& name, const std::string& label,
                              const std::string& icon, Color color, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos) {
    Button* b = F::MakeButton(parent, name, "button", color, anchor, size, pos);
    GameObject* g = b->gameObject();
    // An icon takes 56% of the button's height up to 64: a height of 100 gives 56, and 120 gives
    // 64 instead of 67.2.
    float iconSide = std::min(size.y * 0.56f, 64.f);
    float textLeft = 18.f;
    if (!icon.empty()) {
        Image* img = F::MakeImage(g, name + " Icon", icon, colors::white, {0.f, 0.5f}, {iconSide, iconSide},
                                  {24.f + iconSide * 0.5f, 3.f});
        img->raycastTarget = false;
        img->preserveAspect = true;
        textLeft = 30.f + iconSide;
    }
    RectTransform* area = F::MakeStretched(g, name + " Label");
    area->anchorMin = {0.f, 0.f};
    area->anchorMax = {1.f, 1.f};
    // Leaves room for the icon on the left and keeps the label clear of the lip below.
    area->sizeDelta = {-(textLeft + 18.f), -12.f};
    // Shifting by half the difference makes the insets uneven. With a 56 icon textLeft is 86, so
    // the width shrinks by 104 and the shift is 34, leaving 86 on the left and 18 on the right.
    // Without an icon the shift is 0 and both sides keep 18.
    area->anchoredPosition = {(textLeft - 18.f) * 0.5f, 3.f};
    Text* t = area->gameObject()->AddComponent<Text>();
    t->text = label;
    // The cast drops the fraction: a height of 64 gives 25, and from 100 up the size stays 40.
    t->fontSize = int(std::min(40.f, size.y * 0.4f));
    t->bold = true;
    t->wrap = false;
    t->color = colors::white;
    return b;
}

Button* MenuLayout::RoundButton(GameObject* parent, const std::string& name, const std::string& icon, Color color,
                                glm::vec2 anchor, float diameter, glm::vec2 pos, const std::string& caption) {
    // The rim is 10 wider than the button and made first, so a white ring 5 thick shows around it.
    Image* rim = F::MakeImage(parent, name + " Rim", "circle", colors::white, anchor, glm::vec2(diameter + 10.f), pos);
    rim->raycastTarget = false;
    Button* b = F::MakeButton(parent, name, "circle", color, anchor, glm::vec2(diameter), pos, "", icon);
    if (Image* img = IconOf(b)) img->preserveAspect = true;
    if (!caption.empty()) {
        // Centred 22 below the circle's lower edge: a diameter of 64 puts it 54 under the button's
        // centre.
        Text* t = ShadowText(parent, name + " Caption", caption, 20, anchor, {diameter + 60.f, 28.f},
                             pos + glm::vec2(0.f, -diameter * 0.5f - 22.f));
        t->bold = true;
    }
    return b;
}

Button* MenuLayout::CloseButton(GameObject* card, const std::string& name) {
    return RoundButton(card, name, "close", palette::red, {1.f, 1.f}, 64.f, {-18.f, -18.f});
}

Button* MenuLayout::BackButton(GameObject* card, const std::string& name) {
    return RoundButton(card, name, "arrow_left", palette::blue, {0.f, 1.f}, 64.f, {18.f, -18.f});
}

// Only the front text is returned. A caller that changes its words later leaves the shade showing
// the old ones.
Text* MenuLayout::ShadowText(GameObject* parent, const std::string& name, const std::string& text, int size,
                             glm::vec2 anchor, glm::vec2 boxSize, glm::vec2 pos, Color color) {
    // The offset is 6% of the font size but at least 2: size 20 gives 2, size 50 gives 3.
    float drop = std::max(2.f, float(size) * 0.06f);
    Text* shade = F::MakeText(parent, name + " Shade", text, size, Color(0.f, 0.f, 0.f, 0.45f), anchor, boxSize,
                              pos + glm::vec2(drop, -drop));
    shade->bold = true;
    shade->wrap = false;
    Text* t = F::MakeText(parent, name, text, size, color, anchor, boxSize, pos);
    t->bold = true;
    t->wrap = false;
    return t;
}

// Depends on the button's current name, so renaming a button after it is built makes this return
// null. Callers must allow for null.
Image* MenuLayout::IconOf(Button* button) {
    Transform* t = button->transform()->Find(button->gameObject()->name + " Icon");
    return t ? t->gameObject()->GetComponent<Image>() : nullptr;
}

// An item that leaves these flags out gets a dimmed panel that does not slide.
MenuPanel MenuLayout::Panel(GameObject* parent, const LayoutItem& item) {
    return Panel(parent, item.name, item.size, item.pos, item.slides.value_or(false), item.dimmed.value_or(true));
}

GameObject* MenuLayout::Card(GameObject* parent, const LayoutItem& item) {
    return Card(parent, item.name, item.anchor, item.size, item.pos, item.text, item.color);
}

// The item's own name and position are not used: the object is named after the card and sits at
// the fixed title spot.
Text* MenuLayout::Title(GameObject* card, const LayoutItem& item) {
    return Title(card, item.text, item.size.x, item.fontSize);
}

Text* MenuLayout::Body(GameObject* parent, const LayoutItem& item) {
    return Body(parent, item.name, item.text, item.fontSize, item.anchor, item.size, item.pos, item.color);
}

Button* MenuLayout::BigButton(GameObject* parent, const LayoutItem& item) {
    return BigButton(parent, item.name, item.text, item.icon, item.color, item.anchor, item.size, item.pos);
}

// The width alone sets the diameter, and the item's text becomes the caption below the button.
Button* MenuLayout::RoundButton(GameObject* parent, const LayoutItem& item) {
    return RoundButton(parent, item.name, item.icon, item.color, item.anchor, item.size.x, item.pos, item.text);
}

Text* MenuLayout::ShadowText(GameObject* parent, const LayoutItem& item) {
    return ShadowText(parent, item.name, item.text, item.fontSize, item.anchor, item.size, item.pos, item.color);
}

}  // namespace prowl
