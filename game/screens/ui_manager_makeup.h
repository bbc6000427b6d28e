#pragma once
// Holds the dress-up screen's grid and tab references; the grid switching itself belongs to
// the dress-up screen's controller.
#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace game {

class UIManager_Makeup : public engine::ComponentOf<UIManager_Makeup> {
 public:
  ENGINE_COMPONENT(UIManager_Makeup)
  engine::Handle<engine::SceneObject> MakeupGrid;
  engine::Handle<engine::SceneObject> AccessoriesGrid;
  engine::Handle<engine::Button> MakeupBtn;
  engine::Handle<engine::Button> AccessorieBtn;

  void ShowMakeupGrid();
};

}  // namespace game
