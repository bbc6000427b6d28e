#pragma once
// Gives its object's 2D body an occasional, randomly timed upward kick: one chance in 100 per
// frame, so the rate follows the frame rate (about 0.6 a second at 60 frames a second). Its
// chances come from a generator of its own, seeded from the game's at start: how many frames a
// player's machine draws before a tap must not change what the game draws next (a seed replays
// the same rivals in a browser as on the virtual clock).
#include "engine/core/random.h"
#include "engine/motion/body2d.h"
#include "engine/scene/component.h"

namespace game {

class BubbleEffect : public engine::ComponentOf<BubbleEffect> {
 public:
  ENGINE_COMPONENT(BubbleEffect)
  engine::Handle<engine::Body2D> rg;  // found on the same object at start
  float force = 0;                    // size of the upward impulse, world units
  engine::Random chances;             // seeded at start

 protected:
  void onStart() override;
  void onTick() override;
};

}  // namespace game
