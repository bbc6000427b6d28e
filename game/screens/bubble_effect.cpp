/*
 * Start-up seeds a private generator and looks up the body; after that each tick makes one draw
 * and pushes the body upward when it comes out zero.
 */
#include "game/screens/bubble_effect.h"

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace game {

void BubbleEffect::onStart() {
  auto& random = runtime().random();
  const auto high = static_cast<std::uint64_t>(random.range(0, 1 << 30)),
             low = static_cast<std::uint64_t>(random.range(0, 1 << 30));
  // The two 30-bit draws fill bits 30 to 59 and bits 0 to 29 of the seed.
  chances.seed(high << 30 | low);
  engine::Body2D* body = object().get<engine::Body2D>();
  rg = body ? body->handleAs<engine::Body2D>() : engine::Handle<engine::Body2D>{};
  if (!body) engine::logWarning("BubbleEffect on {}: no Body2D on the object, it will not move", object().path());
}

void BubbleEffect::onTick() {
  if (chances.range(0, 100) != 0) return;
  if (rg) rg->addImpulse({0, force});
}

}  // namespace game
