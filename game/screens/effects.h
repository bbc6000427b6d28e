#pragma once
// Pop-in: every time its object is enabled it grows from nothing to full size with an overshoot.
#include "engine/motion/tweens.h"
#include "engine/scene/component.h"

namespace game {

class Effects : public engine::ComponentOf<Effects> {
 public:
  ENGINE_COMPONENT(Effects)
  float time = 0.5f;   // seconds the pop-in takes
  float delay = 0.0f;  // seconds before it begins

 protected:
  void onEnable() override;

 private:
  engine::NotCloned<engine::TweenRef> popIn_;
};

}  // namespace game
