#pragma once
// A text label drawn into its object's world rectangle; the font size scales with the object.
// Text that does not fit its rectangle is drawn smaller until it does (never larger).
#include <string>
#include <string_view>

#include "engine/render/drawable.h"
#include "engine/scene/component.h"

namespace engine {

// The height `text` takes at `style`'s size wrapped at `width`, broken as a Text breaks it when it
// fits itself: a box this tall holds it without shrinking.
float wrappedTextHeight(Renderer& renderer, std::string_view text, const TextStyle& style, float width);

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
  // Off: the text keeps its size and may run over its rectangle.
  bool shrinkToFit = true;
  static constexpr float kSmallestFit = 0.35f;  // of style.size

  // The font size the text is drawn at before the object's scale: style.size, or less so the
  // text fits the object's own size (a line's width; wrapped or several lines, their height too).
  float fittedSize(Renderer& renderer);

  Drawable* asDrawable() override { return this; }
  void draw(DrawContext& ctx) override;

 private:
  struct Fit {
    std::string text;
    TextStyle style;
    Vec2 box;
    float size = 0;
    bool valid = false;
  };
  Fit fit_;
};

}  // namespace engine
