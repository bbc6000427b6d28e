#include "game/screens/ui_manager_makeup.h"

namespace game {

// Bound to a button in the authored screen; the switching happens in the screen's controller.
void UIManager_Makeup::ShowMakeupGrid() {}

}  // namespace game
