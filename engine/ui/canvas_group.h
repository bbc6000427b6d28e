#pragma once
// An opacity and interaction group over an object and everything below it.
#include "engine/motion/tweens.h"
#include "engine/render/drawable.h"
#include "engine/scene/component.h"

namespace engine {

class CanvasGroup : public ComponentOf<CanvasGroup>, public Drawable {
 public:
  ENGINE_COMPONENT(CanvasGroup)
  float alpha = 1;
  bool interactable = true;    // false: the controls below ignore presses and look disabled
  bool blocksRaycasts = true;  // false: the pointer passes through the whole group

  Drawable* asDrawable() override { return this; }
  void draw(DrawContext&) override {}
  void beginChildren(DrawContext& ctx) override;
};

// The opacity a drawable on `o` is drawn with: the enclosing groups' opacity (ctx.opacity) times
// the groups on `o` itself, which the runtime applies only to the children.
float drawOpacity(const DrawContext& ctx, const SceneObject& o);
// False when an enabled group on `o` or above it is not interactable.
bool groupsAllowInteraction(const SceneObject& o);

TweenRef fadeTo(CanvasGroup& group, float alpha, double seconds);

}  // namespace engine
