#pragma once
// Makes pictures before they are first shown: after `delay` seconds, a few a frame are prepared
// (rasterised at the size they will be drawn). Used while one screen plays for the next one's
// pictures, or for what a screen reveals later. With `root` set, the pictures of the images below
// it that are active at that moment (whatever their opacity) are added to the list; with `scene`
// set, those of that scene as its builder makes it (built apart, never run: pictures a scene only
// picks once it runs are not among them).
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {

struct PreparedPicture {
  SpriteRef sprite;
  Vec2 size;  // the design size it will be drawn at
};

class PicturePreparer : public ComponentOf<PicturePreparer> {
 public:
  ENGINE_COMPONENT(PicturePreparer)
  std::vector<PreparedPicture> pictures;
  Handle<SceneObject> root;
  std::string scene;
  double delay = 0;
  std::size_t perFrame = 2;

  std::size_t preparedCount() const { return next_; }
  bool isDone() const { return next_ >= pictures.size(); }

 protected:
  void onStart() override;
  void onTick() override;

 private:
  void collect(const SceneObject& o, bool apart = false);
  double startAt_ = 0;
  bool collected_ = false;
  std::size_t next_ = 0;
};

}  // namespace engine
