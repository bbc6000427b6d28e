#pragma once
// On a character's hair layer: the character's own hair (the child "OwnHair") shows only while no
// Hair item on the same layer is worn, so a chosen hairstyle replaces it instead of covering it.
#include <string_view>

#include "engine/scene/component.h"

namespace game {

class HairSwap : public engine::ComponentOf<HairSwap> {
 public:
  ENGINE_COMPONENT(HairSwap)
  static constexpr std::string_view kOwnHairName = "OwnHair";
  void apply();

 protected:
  void onEnable() override { apply(); }
  void onTick() override { apply(); }
};

}  // namespace game
