/*
 * Pushes a clip when drawn and pops it after the children; pushed_ keeps an undrawn object from
 * popping another's clip.
 */
#include "engine/ui/clip_rect.h"

#include "engine/scene/scene_object.h"

namespace engine {

void ClipRect::draw(DrawContext& ctx) {
  ctx.renderer.pushClip(area ? area->worldRect() : object().worldRect());
  pushed_ = true;
}

void ClipRect::endChildren(DrawContext& ctx) {
  if (pushed_) ctx.renderer.popClip();
  pushed_ = false;
}

}  // namespace engine
