#pragma once
// Marks the root of an interface tree and knows how many window pixels a design unit covers.
#include "engine/scene/component.h"

namespace engine {

class Canvas : public ComponentOf<Canvas> {
 public:
  ENGINE_COMPONENT(Canvas)
  float overrideScale = 0;  // > 0: used instead of the platform's pixels per unit

  float scaleFactor() const;
  // The root-most canvas above the nearest canvas on `o` or its ancestors; null when there is none.
  static Canvas* rootCanvasOf(const SceneObject& o);
};

}  // namespace engine
