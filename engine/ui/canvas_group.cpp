/*
 * Applies a group's alpha to what is drawn below it, answers whether any enabled group forbids
 * interaction, and fades a group over time.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/runtime.h"

namespace engine {

// Multiplying makes nested groups add up: 0.5 inside 0.5 draws at 0.25.
void CanvasGroup::beginChildren(DrawContext& ctx) { ctx.opacity *= alpha; }

float drawOpacity(const DrawContext& ctx, const SceneObject& o) {
  float opacity = ctx.opacity;
  for (auto& c : o.components())
    if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->isEnabled()) opacity *= g->alpha;
  return opacity;
}

bool groupsAllowInteraction(const SceneObject& o) {
  for (const SceneObject* at = &o; at; at = at->parent())
    for (auto& c : at->components())
      if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->isEnabled() && !g->interactable) return false;
  return true;
}

TweenRef fadeTo(CanvasGroup& group, float alpha, double seconds) {
  // The tween's callbacks hold a handle, so once the group is destroyed they read 0 and write
  // nothing.
  Handle<CanvasGroup> h = group.handleAs<CanvasGroup>();
  return group.runtime().tweens().value(
      group.object(), [h] { return h ? h->alpha : 0.0f; },
      [h](float a) {
        if (h) h->alpha = a;
      },
      alpha, seconds);
}

}  // namespace engine
