#pragma once
// Pops its object in each time it is enabled: from nothing to full size, overshooting a little.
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
