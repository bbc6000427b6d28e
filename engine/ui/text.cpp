#include "engine/ui/text.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"

namespace engine {

void Text::draw(DrawContext& ctx) {
  if (text.empty()) return;
  const float opacity = drawOpacity(ctx, object());
  const Rect full = object().worldRect();
  const Rect box = pressedLook(object(), full);
  const float pressed = full.w > 0 ? box.w / full.w : 1.0f;
  TextStyle s = style;
  s.size *= std::fabs(object().worldScale().y) * pressed;
  if (s.size < 0.5f || opacity <= 0) return;
  const float k = s.size / std::fmax(style.size, 1e-6f);
  auto layer = [&](Color c, Vec2 offset) {
    if (c.a <= 0) return;
    TextStyle ls = s;
    ls.color = c;
    ls.color.a *= opacity;
    ctx.renderer.drawText(text, {box.x + offset.x * k, box.y + offset.y * k, box.w, box.h}, ls);
  };
  layer(shadowColor, shadowOffset);
  if (outlineColor.a > 0) {
    const float w = outlineWidth;
    for (Vec2 d : {Vec2{-w, 0}, Vec2{w, 0}, Vec2{0, -w}, Vec2{0, w}, Vec2{-w, -w}, Vec2{w, w}, Vec2{-w, w}, Vec2{w, -w}})
      layer(outlineColor, d);
  }
  layer(s.color, {});
}

}  // namespace engine
