/*
 * Drives two endless idle motions, each a sequence started on enable that starts a tween and then
 * waits out its length before the next. The running tweens are kept in members so that onDisable
 * can kill them.
 */
#include "game/screens/screen_life.h"

#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace game {

void IdlePulse::onEnable() { startSequence(pulse()); }

void IdlePulse::onDisable() {
  tween_.kill();
  object().setLocalScale({1, 1, 1});
}

engine::Sequence IdlePulse::pulse() {
  if (delay > 0) co_await engine::wait(delay);
  const double half = period / 2;
  // With the default amount of 0.05 the object grows to 1.05 and back, 0.8 s each way for a period
  // of 1.6 s.
  const engine::Vec3 grown = stretchOnly ? engine::Vec3{1, 1 + amount, 0} : engine::Vec3{1 + amount, 1 + amount, 0};
  while (true) {
    tween_ = runtime().tweens().scale(object(), grown, half).setEase(engine::Ease::OutSine);
    co_await engine::wait(half);
    tween_ = runtime().tweens().scale(object(), {1, 1, 0}, half).setEase(engine::Ease::OutSine);
    co_await engine::wait(half);
  }
}

void Twinkle::onEnable() {
  object().setLocalScale({0, 0, 0});
  startSequence(twinkle());
}

void Twinkle::onDisable() {
  scale_.kill();
  fade_.kill();
}

engine::Sequence Twinkle::twinkle() {
  auto* image = object().get<engine::Image>();
  // The tween's callbacks hold this handle and test it on each call, so they do nothing once it is
  // empty.
  engine::Handle<engine::Image> img = image ? image->handleAs<engine::Image>() : engine::Handle<engine::Image>{};
  if (delay > 0) co_await engine::wait(delay);
  auto& tweens = runtime().tweens();
  while (true) {
    if (img) img->color.a = 1;
    scale_ = tweens.scale(object(), {1, 1, 0}, kFlareSeconds).setEase(engine::Ease::OutBack);
    co_await engine::wait(kFlareSeconds);
    scale_ = tweens.scale(object(), {0.2f, 0.2f, 0}, kFadeSeconds).setEase(engine::Ease::InQuad);
    fade_ = tweens.value(
        object(), [img] { return img ? img->color.a : 0.0f; },
        [img](float a) {
          if (img) img->color.a = a;
        },
        0, kFadeSeconds);
    // The wait covers the fade as well as the rest, so a default round lasts 0.35 + 0.5 + 1.2 =
    // 2.05 s.
    co_await engine::wait(kFadeSeconds + rest);
  }
}

}  // namespace game
