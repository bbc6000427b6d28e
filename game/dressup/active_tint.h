#pragma once
// Tints the button on its object while another object is active: an item's slot while the item
// is worn, a category's button while its strip is shown. It only colours; it changes no state.
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game {

class ActiveTint : public engine::ComponentOf<ActiveTint> {
 public:
  ENGINE_COMPONENT(ActiveTint)
  engine::Handle<engine::SceneObject> target;
  engine::Color tint{1.0f, 0.82f, 0.45f, 1.0f};

 protected:
  void onEnable() override { apply(); }
  void onTick() override { apply(); }

 private:
  void apply();
};

}  // namespace game
