#pragma once
// The least 2D physics body: it takes impulses, falls under gravity, slows with damping and,
// given a floor, lands on it and rests. Speeds are in world (design) units, y up, so gravity is
// negative. It moves its object on every tick.
#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Body2D : public ComponentOf<Body2D> {
 public:
  ENGINE_COMPONENT(Body2D)
  static constexpr float kStandardGravity = -980.0f;  // design units per second squared

  Vec2 velocity;            // world units per second
  float mass = 1;           // > 0; an impulse changes the velocity by impulse / mass
  float gravityScale = 1;   // 0: weightless
  float linearDamping = 0;  // per second: left alone, the speed falls by e^-damping each second
  Vec2 gravity{0, kStandardGravity};
  // The anchored y (in the parent's rectangle, so it travels with the parent) the body cannot
  // fall below: it lands there and stops. Unset, it falls forever.
  std::optional<float> floorY;
  // Takes the floor at the anchored y the object has when the body starts: where a bubble floats.
  bool floorAtStart = false;

  // Instantaneous: the velocity changes at once, the position from the next tick on.
  void addImpulse(Vec2 impulse);
  // On the floor with nothing moving it.
  bool isResting() const;

 protected:
  void onStart() override;
  void onTick() override;
};

}  // namespace engine
