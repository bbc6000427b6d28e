#pragma once
// Moves its object along with the finger or mouse that drags it, with nothing to stop it anywhere.
#include "engine/scene/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_handler.h"

namespace engine {
class SceneObject;
}

namespace game {

class Draggable : public engine::ComponentOf<Draggable>, public engine::PointerHandler {
 public:
  ENGINE_COMPONENT(Draggable)
  engine::Handle<engine::SceneObject> rectTransform;  // this object, found at start
  engine::Handle<engine::Canvas> canvas;              // root canvas above the object, found at start

  bool takesDrag() const override { return true; }
  void onDrag(const engine::PointerEventData& data) override;

 protected:
  void onStart() override;
};

}  // namespace game
