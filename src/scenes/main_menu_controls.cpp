// The controls panel, opened from the settings: steering and the key of every action.
#include <string>

#include "engine/game_object.hpp"
#include "game/mainmenu/controls_popup.hpp"
#include "scenes/main_menu_build.hpp"
#include "ui/ui_factory.hpp"

namespace prowl {

namespace {

// The label a BigButton carries.
Text* LabelOf(Button* b) { return b ? b->gameObject()->GetComponentInChildren<Text>(true) : nullptr; }

}  // namespace

// Sets actions only for the key rows. The close, steering and reset buttons are wired by name in
// WireMenuButtons, which also needs m.controls, so this must run before it.
void BuildControlsPanel(MenuBuild& m) {
    using L = MenuLayout;
    MenuPanel p = L::Panel(m.canvas, m.Item("Controls Panel"));
    GameObject* card = p.card;
    L::Title(card, m.Item("Controls Title"));
    L::CloseButton(card, "Controls Close");
    auto* popup = p.root->AddComponent<ControlsPopUp>();
    m.controls = popup;
    popup->steeringLabel = LabelOf(L::BigButton(card, m.Item("Steering Button")));
    popup->prompt = UiFactory::MakeText(card, m.Item("Controls Prompt"));
    const LayoutItem& key = m.Item("Controls Key");
    Ref<ControlsPopUp> ref(popup);
    for (int i = 0; i < KeyBindings::kCount; ++i) {
        const auto action = GameAction(i);
        // One layout item serves every row: the index selects the copy, while the binding's id
        // makes the object name unique and its label becomes the text.
        LayoutItem row = key.Copy(i, "Key " + std::string(KeyBindings::InfoOf(action).id));
        row.text = std::string(KeyBindings::InfoOf(action).label);
        Button* b = L::BigButton(card, row);
        b->onClick = [ref, action] { ref->KeyBtnClick(action); };
        popup->rows.push_back({action, LabelOf(b)});
    }
    L::BigButton(card, m.Item("Keys Reset"));
    // Refresh comes last, once the steering label and all the rows are registered with the pop-up.
    popup->Refresh();
}

}  // namespace prowl
