/*
 * Draws a texture over its object's world rectangle, reading the named picture on the first
 * material() call that finds a name and a living object. draw() goes through material() too, so a
 * picture named after waking is still read.
 */
#include "engine/render/textured_quad.h"

#include <cmath>

#include "engine/scene/runtime.h"
#include "engine/ui/canvas_group.h"

namespace engine {

Material& TexturedQuad::material() {
  if (!pictureRead_ && !picture.empty() && object().isAlive()) {
    // Set before the read, so a picture that fails to load is not tried again on every draw.
    pictureRead_ = true;
    const int width = pictureWidth > 0 ? pictureWidth : static_cast<int>(std::lround(object().worldRect().w));
    if (TextureRef t = runtime().platform().readPicture(picture, width))
      material_.setTexture(material_.mainTexture, std::move(t));
  }
  return material_;
}

Rect TexturedQuad::bounds() const { return object().worldRect(); }

bool TexturedQuad::hasMesh() const {
  const Rect r = bounds();
  return r.w > 0 && r.h > 0;
}

void TexturedQuad::draw(DrawContext& ctx) {
  TextureRef t = material().texture(material_.mainTexture);
  if (!t || !hasMesh()) return;
  Color c = color;
  c.a *= drawOpacity(ctx, object());
  if (c.a <= 0) return;
  ctx.renderer.drawTexture(t, bounds(), c, Rect{0, 0, 1, 1});
}

}  // namespace engine
