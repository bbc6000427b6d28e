#pragma once
// A flat rectangle showing a texture the game can read and change: its object's world rectangle
// is the quad, its material's main texture the picture. A carried picture named here is read
// once, the first time the material is asked for, into a texture of its own.
#include <string>

#include "engine/render/drawable.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

class TexturedQuad : public ComponentOf<TexturedQuad>, public Drawable {
 public:
  ENGINE_COMPONENT(TexturedQuad)

  std::string picture;   // carried SVG or PNG ("art/spa/clay_mask.svg"); empty: none
  int pictureWidth = 0;  // pixels an SVG is rasterised at; 0: one per design unit of the quad's width
  Color color{1, 1, 1, 1};

  Material& material();
  // The quad in world space (design units).
  Rect bounds() const;
  // A quad of no area has nothing to show.
  bool hasMesh() const;

  Drawable* asDrawable() override { return this; }
  void draw(DrawContext& ctx) override;

 protected:
  void onWake() override { material(); }

 private:
  Material material_;
  bool pictureRead_ = false;
};

}  // namespace engine
