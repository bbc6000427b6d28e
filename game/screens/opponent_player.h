#pragma once
// Marks the opponent's figure on a screen; it carries no data and does nothing.
#include "engine/scene/component.h"

namespace game {

class OpponentPlayer : public engine::ComponentOf<OpponentPlayer> {
 public:
  ENGINE_COMPONENT(OpponentPlayer)
};

}  // namespace game
