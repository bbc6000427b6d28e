/*
 * Two endless coroutines start on enable: one tweens a phase from 0 to 1 and turns it into a
 * stretch of the layers, the other shows the lids briefly between rests. Disabling leaves the
 * figure at rest, with layers at height scale 1 and no vertical offset, and lids hidden. Empty
 * handles are passed over.
 */
#include "game/screens/idle_life.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/picture_preparer.h"

namespace game {

void Breath::onEnable() { startSequence(Breathing()); }

engine::Sequence Breath::Breathing() {
  engine::Handle<Breath> self = handleAs<Breath>();
  while (true) {
    tween_ = runtime()
                 .tweens()
                 .value(
                     object(), [] { return 0.0f; },
                     [self](float t) {
                       if (self) self->apply(t);
                     },
                     1, period)
                 .setEase(engine::Ease::Linear);
    co_await tween_;
  }
}

void Breath::apply(float t) {
  const float zoom = std::max(1.0f, object().localScale().y);
  // With amount 0.006 the peak at t = 0.5 is 1.006 at zoom 1 and 1.003 at zoom 2, the same rise on
  // the screen. The floor of 1 also keeps a zero scale out of the division.
  const float stretch = 1 + amount / zoom * 0.5f * (1 - std::cos(2 * 3.14159265f * t));
  const float soles = -object().size().y / 2 + solesFromBottom;
  for (auto& layer : layers) {
    if (!layer) continue;
    const engine::Vec3 s = layer->localScale();
    layer->setLocalScale({s.x, stretch, s.z});
    // Cancels the soles' drift: with soles at -500 and stretch 1.006 they would sink to -503, so
    // the layer rises by 3.
    layer->setAnchoredPosition(engine::Vec2{layer->anchoredPosition().x, soles * (1 - stretch)});
  }
}

void Breath::onDisable() {
  tween_.kill();
  for (auto& layer : layers) {
    if (!layer) continue;
    const engine::Vec3 s = layer->localScale();
    layer->setLocalScale({s.x, 1, s.z});
    layer->setAnchoredPosition(engine::Vec2{layer->anchoredPosition().x, 0});
  }
}

void Blink::onEnable() {
  if (lids) lids->setActive(false);
  startSequence(Blinking());
}

void Blink::onDisable() {
  if (lids) lids->setActive(false);
}

bool Blink::lidsReady() {
  const engine::Image* closed = lids ? lids->get<engine::Image>() : nullptr;
  return !closed || engine::pictureReady(runtime(), *closed);
}

engine::Sequence Blink::Blinking() {
  for (std::size_t i = 0;; i = (i + 1) % std::size(kRests)) {
    // The closed lids are made off the frame during the rest; a blink they are not ready for is skipped.
    lidsReady();
    co_await engine::wait(kRests[i]);
    // Skipping still advances the index, so the pattern of rests goes on unchanged.
    if (!lidsReady()) continue;
    if (lids) lids->setActive(true);
    co_await engine::wait(kClosedSeconds);
    if (lids) lids->setActive(false);
  }
}

}  // namespace game
