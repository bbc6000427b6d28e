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

  Effects() = default;
  // A copy pops on its own: it must not take over the original's running pop-in.
  Effects(const Effects& other) : ComponentOf(other), time(other.time), delay(other.delay) {}

 protected:
  void onEnable() override;

 private:
  engine::TweenRef popIn_;
};

}  // namespace game
