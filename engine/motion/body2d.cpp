#include "engine/motion/body2d.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {
// A world distance in the parent's units; an axis the parent has squashed flat moves 1 : 1.
float toLocal(float world, float parentScale) { return parentScale != 0 ? world / parentScale : world; }
}  // namespace

void Body2D::addImpulse(Vec2 impulse) {
  float m = mass;
  if (!(m > 0)) {
    logWarning("Body2D on {}: mass {} is not positive, taking 1", object().path(), m);
    m = 1;
  }
  velocity = velocity + impulse / m;
}

bool Body2D::isResting() const { return floorY && velocity == Vec2{} && object().anchoredPosition().y <= *floorY; }

void Body2D::onStart() {
  if (floorAtStart) floorY = object().anchoredPosition().y;
}

void Body2D::onTick() {
  const float dt = static_cast<float>(runtime().deltaTime());
  if (dt <= 0) return;

  // Semi-implicit Euler: forces change the velocity, the new velocity moves the body.
  velocity = velocity + gravity * (gravityScale * dt);
  if (linearDamping > 0) velocity = velocity * std::exp(-linearDamping * dt);

  const SceneObject* parent = object().parent();
  const Vec3 ps = parent ? parent->worldScale() : Vec3{1, 1, 1};
  const Vec3 at = object().anchoredPosition();
  Vec3 to{at.x + toLocal(velocity.x * dt, ps.x), at.y + toLocal(velocity.y * dt, ps.y), at.z};
  if (floorY && to.y <= *floorY) {
    to.y = *floorY;
    if (velocity.y < 0) velocity.y = 0;
  }
  // A body resting on its floor is not written back, so one never kicked keeps its exact place.
  if (to.x != at.x || to.y != at.y) object().setAnchoredPosition(to);
}

}  // namespace engine
