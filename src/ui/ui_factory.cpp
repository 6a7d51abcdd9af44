/*
 * Assembles widget trees from game objects: each one starts as a RectTransform placed by MakeRect
 * or MakeStretched, then gains its graphics, and a control is added to the root of its parts last.
 * Children are created in back-to-front order, because the layout pass draws a later sibling above
 * an earlier one. The overloads taking a LayoutItem unpack it into the plain overloads, and for
 * images, texts and buttons then let Style apply the optional fields. No state is kept between
 * calls; the returned pointers refer to components on the new objects.
 */
#include "ui/ui_factory.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"

namespace prowl {
namespace {
GameObject* Child(GameObject* parent, std::string name) {
    return parent->scene()->CreateObject(std::move(name), parent->transform());
}
}  // namespace

Canvas* UiFactory::MakeCanvas(Scene& scene, std::string name, int sortingOrder) {
    GameObject* g = scene.CreateObject(std::move(name));
    // CollectUiNodes hands its root object the full canvas rectangle without reading this
    // transform, so changing it there does not move the children.
    g->AddComponent<RectTransform>()->Stretch();
    auto* c = g->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

RectTransform* UiFactory::MakeRect(GameObject* parent, std::string name, glm::vec2 anchor, glm::vec2 size,
                                   glm::vec2 pos) {
    auto* rt = Child(parent, std::move(name))->AddComponent<RectTransform>();
    // Both anchors meet in one point, so sizeDelta below is the widget's own size rather than a
    // difference from the parent's size.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->anchoredPosition = pos;
    return rt;
}

RectTransform* UiFactory::MakeStretched(GameObject* parent, std::string name, float inset) {
    auto* rt = Child(parent, std::move(name))->AddComponent<RectTransform>();
    rt->Stretch();
    // The anchors span the parent, so sizeDelta is added to its size and must be negative to
    // shrink it. An inset of 6 gives -12 on each axis: a 200 x 60 parent leaves 188 x 48.
    rt->sizeDelta = {-2.f * inset, -2.f * inset};
    return rt;
}

Image* UiFactory::MakeImage(GameObject* parent, std::string name, std::string sprite, Color color, glm::vec2 anchor,
                            glm::vec2 size, glm::vec2 pos) {
    auto* img = MakeRect(parent, std::move(name), anchor, size, pos)->gameObject()->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = color;
    return img;
}

Text* UiFactory::MakeText(GameObject* parent, std::string name, std::string text, int fontSize, Color color,
                          glm::vec2 anchor, glm::vec2 size, glm::vec2 pos) {
    auto* t = MakeRect(parent, std::move(name), anchor, size, pos)->gameObject()->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->color = color;
    return t;
}

Button* UiFactory::MakeButton(GameObject* parent, std::string name, std::string sprite, Color color, glm::vec2 anchor,
                              glm::vec2 size, glm::vec2 pos, std::string label, std::string icon) {
    // The name is copied here, not moved, because the icon and label names below are built from
    // it.
    Image* img = MakeImage(parent, name, std::move(sprite), color, anchor, size, pos);
    GameObject* g = img->gameObject();
    if (!icon.empty()) {
        // The shorter side decides, so the icon fits wide and tall buttons alike: 200 x 80 gives a
        // square of 48.
        float side = std::min(size.x, size.y) * 0.6f;
        MakeImage(g, name + " Icon", std::move(icon), colors::white, {0.5f, 0.5f}, {side, side})->raycastTarget = false;
    }
    // Made after the icon, so the label is drawn above it when a button has both.
    if (!label.empty()) {
        auto* t = MakeStretched(g, name + " Label", 6.f)->gameObject()->AddComponent<Text>();
        t->text = std::move(label);
        // The text grows with the button up to a cap of 34, and int drops the fraction: height 50
        // gives 22, height 60 gives 27, and height 80 would give 36 but stays at 34.
        t->fontSize = int(std::min(34.f, size.y * 0.45f));
        t->bold = true;
    }
    return g->AddComponent<Button>();
}

Slider* UiFactory::MakeSlider(GameObject* parent, std::string name, Color fillColor, glm::vec2 anchor, glm::vec2 size,
                              glm::vec2 pos) {
    RectTransform* root = MakeRect(parent, name, anchor, size, pos);
    GameObject* g = root->gameObject();
    // Background, fill area and handle area are siblings, and this order puts the knob on top and
    // the background at the back.
    auto* bg = MakeStretched(g, name + " Background")->gameObject()->AddComponent<Image>();
    bg->sprite = "bar";
    bg->color = Color(0.f, 0.f, 0.f, 0.35f);
    RectTransform* fillArea = MakeStretched(g, name + " Fill Area");
    RectTransform* fill = MakeStretched(fillArea->gameObject(), name + " Fill");
    auto* fillImg = fill->gameObject()->AddComponent<Image>();
    fillImg->sprite = "bar";
    fillImg->color = fillColor;
    RectTransform* handleArea = MakeStretched(g, name + " Handle Area");
    // A 400 x 40 bar gets a handle area 360 wide.
    handleArea->sizeDelta = {-size.y, 0.f};  // the knob stays inside the bar at both ends
    RectTransform* handle = MakeRect(handleArea->gameObject(), name + " Handle", {0.f, 0.5f}, {size.y * 1.6f, 0.f});
    // Replaces the zero height passed to MakeRect; a bar 40 high gives 64 and 24.
    handle->sizeDelta = {size.y * 1.6f, size.y * 0.6f};
    handle->gameObject()->AddComponent<Image>()->sprite = "knob";
    handle->GetComponent<Image>()->preserveAspect = true;
    // The slider sits on the root, above its parts, so the layout pass can call UpdateVisuals
    // before it computes the rectangles of the fill and the handle.
    auto* s = g->AddComponent<Slider>();
    s->fillRect = fill;
    s->handleRect = handle;
    return s;
}

InputField* UiFactory::MakeInputField(GameObject* parent, std::string name, std::string placeholder, glm::vec2 anchor,
                                      glm::vec2 size, glm::vec2 pos) {
    Image* bg = MakeImage(parent, name, "panel_flat", colors::white, anchor, size, pos);
    bg->pixelsPerUnitMultiplier = 2.f;
    GameObject* g = bg->gameObject();
    // Half the height, at most 30: height 50 gives 25, and from 60 upwards it stays 30. Both texts
    // use it, so the hint and the typed text match in size.
    float fontSize = std::min(30.f, size.y * 0.5f);
    // Left empty on purpose: the layout pass copies the field's text into this component, so
    // anything written here directly is overwritten while the field is enabled.
    auto* shown = MakeStretched(g, name + " Text", 12.f)->gameObject()->AddComponent<Text>();
    shown->fontSize = int(fontSize);
    shown->color = Color32(40, 40, 48);
    shown->alignment = TextAnchor::MiddleLeft;
    shown->wrap = false;
    auto* hint = MakeStretched(g, name + " Placeholder", 12.f)->gameObject()->AddComponent<Text>();
    hint->text = std::move(placeholder);
    hint->fontSize = int(fontSize);
    // The same colour as the typed text at an alpha of 110 out of 255, about 43 percent.
    hint->color = Color32(40, 40, 48, 110);
    hint->alignment = TextAnchor::MiddleLeft;
    hint->wrap = false;
    auto* f = g->AddComponent<InputField>();
    f->textComponent = shown;
    f->placeholder = hint;
    return f;
}

RectTransform* UiFactory::MakeRect(GameObject* parent, const LayoutItem& item) {
    return MakeRect(parent, item.name, item.anchor, item.size, item.pos);
}

Image* UiFactory::MakeImage(GameObject* parent, const LayoutItem& item) {
    Image* img = MakeImage(parent, item.name, item.sprite, item.color, item.anchor, item.size, item.pos);
    Style(img, item);
    return img;
}

Text* UiFactory::MakeText(GameObject* parent, const LayoutItem& item) {
    Text* t = MakeText(parent, item.name, item.text, item.fontSize, item.color, item.anchor, item.size, item.pos);
    Style(t, item);
    return t;
}

Button* UiFactory::MakeButton(GameObject* parent, const LayoutItem& item) {
    Button* b = MakeButton(parent, item.name, item.sprite, item.color, item.anchor, item.size, item.pos, item.text,
                           item.icon);
    // Only the background image is styled from the item. The label keeps the bold face and the
    // height-based font size it was given when built.
    if (Image* img = b->GetComponent<Image>()) Style(img, item);
    return b;
}

Slider* UiFactory::MakeSlider(GameObject* parent, const LayoutItem& item) {
    // The item's colour goes to the fill; the background and knob keep their own looks.
    return MakeSlider(parent, item.name, item.color, item.anchor, item.size, item.pos);
}

InputField* UiFactory::MakeInputField(GameObject* parent, const LayoutItem& item) {
    // The item's text becomes the placeholder, not the field's initial content.
    return MakeInputField(parent, item.name, item.text, item.anchor, item.size, item.pos);
}

// Each style field is optional: an unset one leaves the widget's current value alone, while one
// set to false does switch the flag off.
void UiFactory::Style(Image* image, const LayoutItem& item) {
    if (item.raycast) image->raycastTarget = *item.raycast;
    if (item.preserveAspect) image->preserveAspect = *item.preserveAspect;
}

void UiFactory::Style(Text* text, const LayoutItem& item) {
    if (item.bold) text->bold = *item.bold;
    if (item.wrap) text->wrap = *item.wrap;
    if (item.align) text->alignment = *item.align;
    if (item.raycast) text->raycastTarget = *item.raycast;
}

}  // namespace prowl
