#pragma once
// HideMouse: keeps the cursor hidden and confined to the window while playing with
// keyboard and mouse; Escape lets it go and takes it back.
#include "engine/component.hpp"

namespace prowl {

class HideMouse : public Behaviour {
public:
    bool MouseToggle = true;  // true while the cursor is to be hidden

    void Start() override;
    void Update() override;

private:
    void Apply();
};

}  // namespace prowl
