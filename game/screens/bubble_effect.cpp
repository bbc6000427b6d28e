#include "game/screens/bubble_effect.h"

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace game {

void BubbleEffect::onStart() {
  engine::Body2D* body = object().get<engine::Body2D>();
  rg = body ? body->handleAs<engine::Body2D>() : engine::Handle<engine::Body2D>{};
  if (!body) engine::logWarning("BubbleEffect on {}: no Body2D on the object, it will not move", object().path());
}

void BubbleEffect::onTick() {
  // Drawn every frame even without a body, so a seed replays the same run either way.
  if (runtime().random().range(0, 100) != 0) return;
  if (rg) rg->addImpulse({0, force});
}

}  // namespace game
