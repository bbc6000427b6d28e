#pragma once
// Small idle motions that keep a screen alive: a pulse (a button inviting a press, a character
// breathing) and a sparkle's twinkle. They loop while their object is active and leave it as
// authored when it goes.
#include "engine/motion/tweens.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
}

namespace game {

// Grows by `amount` and back, once every `period` seconds; `stretchOnly` keeps the width (a breath).
class IdlePulse : public engine::ComponentOf<IdlePulse> {
 public:
  ENGINE_COMPONENT(IdlePulse)
  float amount = 0.05f;
  double period = 1.6;
  double delay = 0;
  bool stretchOnly = false;

  IdlePulse() = default;
  IdlePulse(const IdlePulse& other)
      : ComponentOf(other),
        amount(other.amount),
        period(other.period),
        delay(other.delay),
        stretchOnly(other.stretchOnly) {}

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  engine::Sequence pulse();
  engine::TweenRef tween_;
};

// A sparkle that flares up and fades out, then rests: `delay` once, then every `rest` seconds.
class Twinkle : public engine::ComponentOf<Twinkle> {
 public:
  ENGINE_COMPONENT(Twinkle)
  double delay = 0;
  double rest = 1.2;
  static constexpr double kFlareSeconds = 0.35;
  static constexpr double kFadeSeconds = 0.5;

  Twinkle() = default;
  Twinkle(const Twinkle& other) : ComponentOf(other), delay(other.delay), rest(other.rest) {}

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  engine::Sequence twinkle();
  engine::TweenRef scale_, fade_;
};

}  // namespace game
