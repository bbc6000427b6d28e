/*
 * Maps design units to pixels and finds the outermost canvas by climbing on past the nearest one.
 */
#include "engine/ui/canvas.h"

#include "engine/scene/runtime.h"

namespace engine {

float Canvas::scaleFactor() const {
  if (overrideScale > 0) return overrideScale;
  const float s = runtime().platform().pixelsPerUnit();
  // A platform value of zero or less counts as 1.
  return s > 0 ? s : 1.0f;
}

Canvas* Canvas::rootCanvasOf(const SceneObject& o) {
  Canvas* found = o.getInParents<Canvas>();
  if (!found) return nullptr;
  for (const SceneObject* at = found->object().parent(); at; at = at->parent())
    if (auto* c = at->get<Canvas>()) found = c;
  return found;
}

}  // namespace engine
