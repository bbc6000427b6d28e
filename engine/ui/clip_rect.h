#pragma once
// Clips what its object draws after it (the components that follow it) and everything below the
// object to a rectangle: `area`'s world rectangle, or the object's own when `area` is null. A
// picture that grows past its frame (a punch) then reads as a zoom inside it.
#include "engine/render/drawable.h"
#include "engine/scene/component.h"

namespace engine {

class ClipRect : public ComponentOf<ClipRect>, public Drawable {
 public:
  ENGINE_COMPONENT(ClipRect)
  Handle<SceneObject> area;

  Drawable* asDrawable() override { return this; }
  void draw(DrawContext& ctx) override;
  void endChildren(DrawContext& ctx) override;

 private:
  bool pushed_ = false;
};

}  // namespace engine
