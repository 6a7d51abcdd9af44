#pragma once
// UiFactory: builds the usual widget trees in one call each, for scene builders.
// Every object is made under `parent` (in the parent's scene); `anchor` is used for
// both anchorMin and anchorMax, `pos` is the anchored position, all in canvas units.
#include <string>

#include <glm/glm.hpp>

#include "engine/color.hpp"
#include "ui/layout_item.hpp"
#include "ui/widgets.hpp"

namespace prowl {

class GameObject;
class Scene;

struct UiFactory {
    static Canvas* MakeCanvas(Scene& scene, std::string name, int sortingOrder = 0);
    static RectTransform* MakeRect(GameObject* parent, std::string name, glm::vec2 anchor, glm::vec2 size,
                                   glm::vec2 pos = {0.f, 0.f});
    // A child that fills its parent, inset by `inset` on every side.
    static RectTransform* MakeStretched(GameObject* parent, std::string name, float inset = 0.f);
    static Image* MakeImage(GameObject* parent, std::string name, std::string sprite, Color color, glm::vec2 anchor,
                            glm::vec2 size, glm::vec2 pos = {0.f, 0.f});
    static Text* MakeText(GameObject* parent, std::string name, std::string text, int fontSize, Color color,
                          glm::vec2 anchor, glm::vec2 size, glm::vec2 pos = {0.f, 0.f});
    // An image with a button; `label` (if any) is a child text filling it, `icon` (if
    // any) a child image centred on it.
    static Button* MakeButton(GameObject* parent, std::string name, std::string sprite, Color color, glm::vec2 anchor,
                              glm::vec2 size, glm::vec2 pos = {0.f, 0.f}, std::string label = "",
                              std::string icon = "");
    // A bar background with a fill and a round handle, range 0..1.
    static Slider* MakeSlider(GameObject* parent, std::string name, Color fillColor, glm::vec2 anchor, glm::vec2 size,
                              glm::vec2 pos = {0.f, 0.f});
    static InputField* MakeInputField(GameObject* parent, std::string name, std::string placeholder, glm::vec2 anchor,
                                      glm::vec2 size, glm::vec2 pos = {0.f, 0.f});

    // The same, named, placed and styled by a layout item: its anchor, size, position,
    // colour, sprite, icon and text, and whichever style fields it sets.
    static RectTransform* MakeRect(GameObject* parent, const LayoutItem& item);
    static Image* MakeImage(GameObject* parent, const LayoutItem& item);
    static Text* MakeText(GameObject* parent, const LayoutItem& item);
    static Button* MakeButton(GameObject* parent, const LayoutItem& item);
    static Slider* MakeSlider(GameObject* parent, const LayoutItem& item);
    static InputField* MakeInputField(GameObject* parent, const LayoutItem& item);
    // The style fields the item sets, on a widget made otherwise.
    static void Style(Image* image, const LayoutItem& item);
    static void Style(Text* text, const LayoutItem& item);
};

}  // namespace prowl
