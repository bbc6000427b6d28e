#pragma once
// Makes pictures before they are first shown: after `delay` seconds, a few a frame are prepared
// (rasterised at the size they will be drawn). Used while one screen plays for the next one's
// pictures, or for what a screen reveals later. With `root` set, the pictures of the images below
// it that are active at that moment (whatever their opacity) are added to the list.
#include <cstddef>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {

struct PreparedPicture {
  SpriteRef sprite;
  Vec2 size;  // the design size it will be drawn at
};

class SceneObject;

// The pictures the images at and below `root` that are active draw, at the size they draw them:
// in a scene not shown yet (built only to be read), what its first frame would draw.
std::vector<PreparedPicture> picturesBelow(const SceneObject& root);
// Every picture an image at or below `root` has, hidden ones too, at the size it draws it: what a
// part of the screen that opens later (a window, a card drawn for a picture) will show.
std::vector<PreparedPicture> picturesOfAll(const SceneObject& root);

class Image;
class Runtime;
// Whether `image`'s picture, drawn at the size it draws it, is made so that the frame showing it
// need not make it; when it is not, the renderer is asked to make it off the frame (asking again
// while it is being made starts nothing more). Yes where nothing is drawn.
bool pictureReady(Runtime& runtime, const Image& image);
// Gives `image` the picture `next`. Where that is not made yet, the one it draws now stays drawn
// until it is (Image::waitForPicture), so the frame never makes it: a picture that changes often
// (a draw's roulette) changes only among those made, and lands on the last one given.
void changePicture(Runtime& runtime, Image& image, SpriteRef next);

class PicturePreparer : public ComponentOf<PicturePreparer> {
 public:
  ENGINE_COMPONENT(PicturePreparer)
  std::vector<PreparedPicture> pictures;
  Handle<SceneObject> root;
  double delay = 0;
  std::size_t perFrame = 2;

  // Prepares `list` instead, starting again after `delay` (a window that draws again a new rival).
  void prepare(std::vector<PreparedPicture> list);
  std::size_t preparedCount() const { return next_; }
  bool isDone() const { return next_ >= pictures.size(); }

 protected:
  void onStart() override;
  void onTick() override;

 private:
  double startAt_ = 0;
  bool collected_ = false;
  std::size_t next_ = 0;
};

}  // namespace engine
