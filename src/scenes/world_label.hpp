#pragma once
// WorldLabel: draws a UI Text and Slider that live in the world (floating damage
// numbers, an animal's health bar) as a camera-facing Billboard on the same object.
// Each LateUpdate it copies the text, its colour and the slider's fill.
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "render/billboard.hpp"
#include "ui/widgets.hpp"

namespace prowl {

class WorldLabel : public Component {
public:
    Ref<Text> text;           // copied with its colour when set
    Ref<Slider> bar;          // its normalized value fills the billboard's bar when set
    bool barOnlyWhenHurt = true;  // a full bar is not drawn

    void LateUpdate() override;
};

}  // namespace prowl
