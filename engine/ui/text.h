#pragma once
// A text label drawn into its object's world rectangle; the font size scales with the object.
#include <string>

#include "engine/render/drawable.h"
#include "engine/scene/component.h"

namespace engine {

class Text : public ComponentOf<Text>, public Drawable {
 public:
  ENGINE_COMPONENT(Text)
  Text() = default;
  explicit Text(std::string t, TextStyle s = {}) : text(std::move(t)), style(s) {}

  std::string text;
  TextStyle style;
  bool raycastTarget = false;
  // Readability over art: a shadow drawn at `shadowOffset`, an outline `outlineWidth` around;
  // each only when its colour's alpha is above 0.
  Color shadowColor{0, 0, 0, 0};
  Vec2 shadowOffset{3, -3};
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 2;

  Drawable* asDrawable() override { return this; }
  void draw(DrawContext& ctx) override;
};

}  // namespace engine
