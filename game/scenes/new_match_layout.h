#pragma once
#include "engine/scene/scene_object.h"

namespace game {

// Fills the menu's (inactive) match setup window object with its layout and controller.
void buildMatchWindow(engine::SceneObject& window);

}  // namespace game
