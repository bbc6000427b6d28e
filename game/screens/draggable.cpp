#include "game/screens/draggable.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace game {

void Draggable::onStart() {
  rectTransform = object().handle();
  engine::Canvas* root = engine::Canvas::rootCanvasOf(object());
  canvas = root ? root->handleAs<engine::Canvas>() : engine::Handle<engine::Canvas>{};
  if (!root) engine::logWarning("Draggable on {}: no canvas above it, dragging in design units", object().path());
}

void Draggable::onDrag(const engine::PointerEventData& data) {
  if (!rectTransform) return;
  // Pixels over the canvas scale give interface units; without a canvas the design-space
  // movement is the same thing.
  const float scale = canvas ? canvas->scaleFactor() : 0.0f;
  const engine::Vec2 move = scale > 0 ? data.pixelDelta / scale : data.delta;
  rectTransform->setAnchoredPosition(rectTransform->anchoredPosition().xy() + move);
}

}  // namespace game
