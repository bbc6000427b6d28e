#pragma once
// A picture (or, with no sprite, a filled rectangle of its colour) drawn into its object's world
// rectangle, tinted by its colour, the state of a Button on the same object and the groups' opacity.
#include "engine/motion/tweens.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {

class Image : public ComponentOf<Image>, public Drawable {
 public:
  ENGINE_COMPONENT(Image)
  enum class FillMethod { None, Horizontal, Vertical };

  Image() = default;
  explicit Image(SpriteRef s, Color c = {}) : sprite(std::move(s)), color(c) {}

  SpriteRef sprite;
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
  // Horizontal keeps the left `fillAmount` of picture and rectangle, Vertical the bottom part.
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;
  bool preserveAspect = false;  // fit the picture inside the rectangle, centred
  // Above 0: a picture that stretches to any height (a bubble, a card) is drawn in three bands,
  // its top and bottom `sliceEnds` design units (of its natural size) at their own shape and the
  // band between stretched. With a raster scale on the sprite, every height is drawn from one raster.
  float sliceEnds = 0;

  // Sizes the object to the sprite's natural size.
  void setNativeSize();
  // The rectangle the picture covers now (after aspect and fill), in design space.
  Rect drawnRect() const;

  // Draws `meanwhile` in its place (nothing, when null) until the renderer has this image's own
  // picture made off the frame, for at most kPictureWaitSeconds of game time from the first such
  // wait: a picture shown for the first time (a newly worn item, the one worn before staying
  // until then) costs the frame that shows it nothing. See pictureReady in picture_preparer.h.
  void waitForPicture(SpriteRef meanwhile);
  bool waitingForPicture() const { return waitUntil_ >= 0; }
  // What it draws now: `meanwhile` while waiting, else its sprite.
  const SpriteRef& shownPicture() const { return waitUntil_ >= 0 ? meanwhile_ : sprite; }
  static constexpr double kPictureWaitSeconds = 0.5;

  Drawable* asDrawable() override { return this; }
  void draw(DrawContext& ctx) override;

 private:
  SpriteRef meanwhile_;
  double waitUntil_ = -1;  // game time; below 0: not waiting
};

TweenRef fillTo(Image& image, float amount, double seconds);

}  // namespace engine
