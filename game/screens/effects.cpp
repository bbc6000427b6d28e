#include "game/screens/effects.h"

#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace game {

void Effects::onEnable() {
  // Only this pop-in is replaced; other tweens on the object keep running.
  popIn_.kill();
  object().setLocalScale({0, 0, 0});
  // Depth stays 0: drawing is flat and only the two screen axes grow.
  popIn_ = runtime().tweens().scale(object(), {1, 1, 0}, time).setDelay(delay).setEase(engine::Ease::OutBack);
}

}  // namespace game
