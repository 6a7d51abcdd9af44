#pragma once
// Small builders for the house ads' UI objects.
#include <string>

#include <glm/glm.hpp>

#include "engine/game_object.hpp"
#include "ui/widgets.hpp"

namespace prowl::adnet::widgets {

// A UI object under `parent` placed by anchors (0..1 of the parent, y up), an offset
// from the anchor and a size, in reference pixels.
inline GameObject* Rect(Transform* parent, std::string name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                        glm::vec2 position = {0.f, 0.f}, glm::vec2 size = {0.f, 0.f}) {
    GameObject* g = CreateGameObject(std::move(name), parent);
    auto* r = g->AddComponent<RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->pivot = (anchorMin + anchorMax) * 0.5f;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return g;
}

inline GameObject* Stretch(Transform* parent, std::string name) {
    return Rect(parent, std::move(name), {0.f, 0.f}, {1.f, 1.f});
}

inline Image* AddImage(GameObject* g, Color color, bool raycastTarget = false) {
    auto* img = g->AddComponent<Image>();
    img->color = color;
    img->raycastTarget = raycastTarget;
    return img;
}

inline Text* AddText(GameObject* g, std::string text, int fontSize, Color color = colors::white,
                     bool bold = false) {
    auto* t = g->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->color = color;
    t->bold = bold;
    return t;
}

}  // namespace prowl::adnet::widgets
