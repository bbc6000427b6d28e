/*
 * Recomputes the button's normal colour on each run, with plain white for an inactive or missing
 * target.
 */
#include "game/dressup/active_tint.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace game {

void ActiveTint::apply() {
  auto* button = object().get<engine::Button>();
  if (!button) return;
  const bool on = target && target->activeSelf();
  button->normalColor = on ? tint : engine::Color{1, 1, 1, 1};
}

}  // namespace game
