#pragma once
// Components that draw. The runtime walks the live scenes in sibling order (current scene, then
// the survivors) and asks each active drawable to draw; groups and masks wrap their children.
#include "engine/render/renderer.h"

namespace engine {

class Runtime;

struct DrawContext {
  Renderer& renderer;
  Runtime& runtime;
  float opacity = 1.0f;  // product of the enclosing groups' opacities
};

class Drawable {
 public:
  virtual ~Drawable() = default;
  virtual void draw(DrawContext& ctx) = 0;
  // Around the children of the drawable's object (opacity groups, clipping masks).
  virtual void beginChildren(DrawContext&) {}
  virtual void endChildren(DrawContext&) {}
};

}  // namespace engine
