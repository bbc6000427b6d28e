/*
 * Gets sprites made by the renderer at the size they will be drawn, before or while they are
 * needed. PicturePreparer works through a list, given by prepare() or gathered below `root`, a few
 * entries per tick once its delay has passed. pictureReady() and changePicture() serve single
 * images, whose own draw() repeats the question until the picture is there.
 */
#include "engine/ui/picture_preparer.h"

#include "engine/render/renderer.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace engine {

void PicturePreparer::onStart() { startAt_ = runtime().time() + delay; }

namespace {
// A picture kept in proportion is drawn fitted inside its box, at that size.
Vec2 drawnSize(const Image& image) {
  const Rect r = image.preserveAspect ? image.drawnRect() : image.object().worldRect();
  return {r.w, r.h};
}

void collect(const SceneObject& o, std::vector<PreparedPicture>& out, bool hiddenToo) {
  // An inactive object hides its whole subtree, so the walk stops here; a disabled image is only
  // left out itself and its children are still visited.
  if (!hiddenToo && !o.activeSelf()) return;
  // In a scene that is not live no component is enabled yet: every image there will be.
  if (const Image* image = o.get<Image>(); image && image->sprite && (hiddenToo || image->isEnabled() || !o.isLive())) {
    out.push_back({image->sprite, drawnSize(*image)});
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), out, hiddenToo);
}
}  // namespace

std::vector<PreparedPicture> picturesBelow(const SceneObject& root) {
  std::vector<PreparedPicture> out;
  collect(root, out, false);
  return out;
}

std::vector<PreparedPicture> picturesOfAll(const SceneObject& root) {
  std::vector<PreparedPicture> out;
  collect(root, out, true);
  return out;
}

bool pictureReady(Runtime& runtime, const Image& image) {
  Renderer* renderer = runtime.platform().renderer();
  // With no renderer or no sprite there is nothing to wait for, and answering false would only
  // hold an image back until its time limit.
  if (!renderer || !image.sprite) return true;
  const Vec2 size = drawnSize(image);
  if (renderer->pictureReady(*image.sprite, size)) return true;
  renderer->prepareSprite(*image.sprite, size);
  return false;
}

void changePicture(Runtime& runtime, Image& image, SpriteRef next) {
  // Taken before `sprite` is replaced. During a wait this is the substitute, so several quick
  // changes keep showing the last picture really seen.
  SpriteRef shown = image.shownPicture();
  image.sprite = std::move(next);
  if (shown != image.sprite && !pictureReady(runtime, image)) image.waitForPicture(std::move(shown));
}

void PicturePreparer::prepare(std::vector<PreparedPicture> list) {
  pictures = std::move(list);
  next_ = 0;
  // Keeps onTick() from adding the pictures below `root` to the given list.
  collected_ = true;
  startAt_ = runtime().time() + delay;
}

void PicturePreparer::onTick() {
  // The small tolerance lets a tick that falls on the start time count despite rounding.
  if (runtime().time() + 1e-9 < startAt_) return;
  if (!collected_) {
    collected_ = true;
    if (const SceneObject* r = root.get()) collect(*r, pictures, false);
  }
  if (isDone()) return;
  Renderer* renderer = runtime().platform().renderer();
  // With perFrame at 2, five pictures take three ticks. Entries that cannot be prepared also
  // advance `next_`, so the list always comes to its end.
  for (std::size_t n = 0; n < perFrame && next_ < pictures.size(); ++n, ++next_) {
    const PreparedPicture& p = pictures[next_];
    if (renderer && p.sprite) renderer->prepareSprite(*p.sprite, p.size);
  }
}

}  // namespace engine
