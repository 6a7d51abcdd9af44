#include "game/mainmenu/ui_controller.hpp"

namespace prowl {

// The shop's purchase buttons are not on this menu yet: nothing to refresh.
void UI_Controller::DisablePurchaseBtn() {}

}  // namespace prowl
