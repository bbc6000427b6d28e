#include "engine/ui/picture_preparer.h"

#include "engine/render/renderer.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace engine {

void PicturePreparer::onStart() { startAt_ = runtime().time() + delay; }

void PicturePreparer::collect(const SceneObject& o, bool apart) {
  if (!o.activeSelf()) return;
  // In a scene built apart nothing has been enabled yet: every image there is shown once it runs.
  if (const Image* image = o.get<Image>(); image && image->sprite && (apart || image->isEnabled())) {
    const Rect r = o.worldRect();
    pictures.push_back({image->sprite, {r.w, r.h}});
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), apart);
}

void PicturePreparer::onTick() {
  if (runtime().time() + 1e-9 < startAt_) return;
  if (!collected_) {
    collected_ = true;
    if (const SceneObject* r = root.get()) collect(*r);
    if (!scene.empty())
      if (const std::unique_ptr<Scene> built = runtime().buildApart(scene)) collect(built->root(), true);
  }
  if (isDone()) return;
  Renderer* renderer = runtime().platform().renderer();
  for (std::size_t n = 0; n < perFrame && next_ < pictures.size(); ++n, ++next_) {
    const PreparedPicture& p = pictures[next_];
    if (renderer && p.sprite) renderer->prepareSprite(*p.sprite, p.size);
  }
}

}  // namespace engine
