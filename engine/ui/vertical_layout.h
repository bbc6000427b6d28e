#pragma once
// Stacks the active children of its object from the top down, each at its own height, and sizes
// the object to hold them (never below `minHeight`); the object's top edge stays where it is.
// Children keep their own x. Arranges every frame, and at once when asked.
#include "engine/scene/component.h"

namespace engine {

class VerticalLayout : public ComponentOf<VerticalLayout> {
 public:
  ENGINE_COMPONENT(VerticalLayout)
  float padding = 20;
  float spacing = 20;
  float minHeight = 0;

  void arrange();

 protected:
  void onTick() override { arrange(); }
};

}  // namespace engine
