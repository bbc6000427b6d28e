/*
 * Works out the rectangle an image covers and draws a flat colour, one sprite or three bands
 * there. draw() also runs the wait begun by waitForPicture(): each call asks pictureReady() again
 * and shows the substitute until the picture is ready or time is up. The wait leaves `sprite`
 * untouched; only the choice of what to draw changes.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/picture_preparer.h"

namespace engine {

namespace {

// The side that limits the fit is kept and the other is cut and centred: a 200 x 100 picture in a
// 100 x 100 box becomes 100 x 50, moved up by 25. An empty size returns the box unchanged, which
// also avoids dividing by zero.
Rect fitted(Rect r, Vec2 natural) {
  if (natural.x <= 0 || natural.y <= 0 || r.w <= 0 || r.h <= 0) return r;
  const float aspect = natural.x / natural.y;
  if (r.w / r.h > aspect) {
    const float w = r.h * aspect;
    return {r.x + (r.w - w) / 2, r.y, w, r.h};
  }
  const float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) / 2, r.w, h};
}

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void Image::setNativeSize() {
  if (sprite) object().setSize(sprite->size);
}

Rect Image::drawnRect() const {
  Rect r = object().worldRect();
  // The fit comes before the fill, so a fill of 0.5 covers half of the fitted picture, not half of
  // the box.
  if (preserveAspect && sprite) r = fitted(r, sprite->size);
  const float f = std::clamp(fillAmount, 0.0f, 1.0f);
  if (fillMethod == FillMethod::Horizontal) r.w *= f;
  if (fillMethod == FillMethod::Vertical) r.h *= f;
  return r;
}

void Image::waitForPicture(SpriteRef meanwhile) {
  meanwhile_ = std::move(meanwhile);
  // A new wait while one runs keeps its end: a picture changed every few frames still lands.
  if (waitUntil_ < 0) waitUntil_ = runtime().time() + kPictureWaitSeconds;
}

void Image::draw(DrawContext& ctx) {
  const Sprite* shown = sprite.get();
  if (waitUntil_ >= 0) {
    if (runtime().time() >= waitUntil_ || pictureReady(runtime(), *this)) {
      waitUntil_ = -1;
      meanwhile_.reset();
    } else {
      if (!meanwhile_) return;
      shown = meanwhile_.get();
    }
  }
  Color c = color;
  if (const Button* b = object().get<Button>(); b && b->isEnabled()) c = times(c, b->tint());
  c.a *= drawOpacity(ctx, object());
  if (c.a <= 0) return;
  const Rect r = pressedLook(object(), drawnRect());
  if (r.w <= 0 || r.h <= 0) return;
  if (!shown) {
    ctx.renderer.fillRect(r, c);
    return;
  }
  const float f = std::clamp(fillAmount, 0.0f, 1.0f);
  // The ends scale with the width to keep their shape: 20 units of a 100-wide sprite drawn 200
  // wide become 40, so bands need a height above 80.
  const float end = shown->size.x > 0 ? sliceEnds * r.w / shown->size.x : 0;
  // Shorter than its two ends, it is drawn whole (squeezed): bands would meet in a seam.
  if (sliceEnds > 0 && fillMethod == FillMethod::None && shown->size.y > 2 * sliceEnds && r.h > 2 * end) {
    const float s = sliceEnds / shown->size.y;
    ctx.renderer.drawSprite(*shown, {r.x, r.y, r.w, end}, c, {0, 0, 1, s});
    ctx.renderer.drawSprite(*shown, {r.x, r.y + end, r.w, r.h - 2 * end}, c, {0, s, 1, 1 - 2 * s});
    ctx.renderer.drawSprite(*shown, {r.x, r.y + r.h - end, r.w, end}, c, {0, 1 - s, 1, s});
    return;
  }
  Rect uv{0, 0, 1, 1};
  if (fillMethod == FillMethod::Horizontal) uv.w = f;
  if (fillMethod == FillMethod::Vertical) uv.h = f;
  ctx.renderer.drawSprite(*shown, r, c, uv);
}

// The tween holds a handle, not the image, so both callbacks do nothing harmful once the image is
// gone.
TweenRef fillTo(Image& image, float amount, double seconds) {
  Handle<Image> h = image.handleAs<Image>();
  return image.runtime().tweens().value(
      image.object(), [h] { return h ? h->fillAmount : 0.0f; },
      [h](float v) {
        if (h) h->fillAmount = v;
      },
      amount, seconds);
}

}  // namespace engine
