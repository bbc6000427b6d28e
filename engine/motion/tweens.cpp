/*
 * Creates tweens and advances them. Each kind of tween supplies two closures, one that records the
 * start value and one that applies an eased progress; add stores them in a shared state and hands
 * back a weak reference to it. Options set through that reference change the same state, which
 * step reads on its next pass. For each state, step waits out the delay, runs begin once, applies
 * the progress and, at the end, calls the completion. Killing just sets a flag, and step removes
 * the flagged entries after its loop.
 */
#include "engine/motion/tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"

namespace engine {

float applyEase(Ease ease, float t) {
  constexpr float kPi = 3.14159265358979f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      const float u = t - 1;
      // Overshoots before settling: at t = 0.5, u is -0.5 and the result is about 1 - 0.338 +
      // 0.425 = 1.088. Callers must therefore accept values above 1.
      return 1 + c3 * u * u * u + c1 * u * u;
    }
    // Mirrors the overshoot, so early values fall below 0: t = 0.5 gives about -0.088.
    case Ease::InBack: return 1 - applyEase(Ease::OutBack, 1 - t);
  }
  return t;
}

// The delay holds back begin too, so the start value is read after the delay, not when the tween
// is made.
TweenRef& TweenRef::setDelay(double seconds) {
  if (auto s = state_.lock()) s->delay = seconds;
  return *this;
}

TweenRef& TweenRef::setEase(Ease ease) {
  if (auto s = state_.lock()) s->ease = ease;
  return *this;
}

TweenRef& TweenRef::onComplete(std::function<void()> fn) {
  if (auto s = state_.lock()) s->complete = std::move(fn);
  return *this;
}

// The object stays at the last applied value and the completion is not called.
void TweenRef::kill() {
  if (auto s = state_.lock()) s->killed = true;
}

bool TweenRef::isActive() const {
  auto s = state_.lock();
  return s && !s->killed && s->target.alive();
}

TweenRef Tweens::add(SceneObject& target, double duration, std::function<void()> begin,
                     std::function<void(float)> apply) {
  auto s = std::make_shared<TweenState>();
  s->target = target.handle();
  s->duration = std::max(0.0, duration);
  s->begin = std::move(begin);
  s->apply = std::move(apply);
  tweens_.push_back(s);
  // The list holds the owning pointer; the reference stays weak, so keeping one does not prolong a
  // tween.
  return TweenRef{s};
}

TweenRef Tweens::move(SceneObject& target, Vec3 worldTo, double duration, Axes axes) {
  // Shared by both closures: begin writes the start value here and later calls of apply read it.
  auto from = std::make_shared<Vec3>();
  Handle<SceneObject> h = target.handle();
  return add(
      target, duration, [h, from] { *from = h->worldPosition(); },
      [h, from, worldTo, axes](float t) {
        // Starts from the current position, so a single-axis tween leaves the other coordinates
        // alone and an X and a Y tween can run on one object together.
        Vec3 p = h->worldPosition();
        const Vec3 v = lerp(*from, worldTo, t);
        if (axes == Axes::XYZ) p = v;
        else if (axes == Axes::X) p.x = v.x;
        else p.y = v.y;
        h->setWorldPosition(p);
      });
}

TweenRef Tweens::scale(SceneObject& target, Vec3 to, double duration) {
  auto from = std::make_shared<Vec3>();
  Handle<SceneObject> h = target.handle();
  return add(
      target, duration, [h, from] { *from = h->localScale(); },
      [h, from, to](float t) { h->setLocalScale(lerp(*from, to, t)); });
}

TweenRef Tweens::punchScale(SceneObject& target, Vec3 punch, double duration, int vibrato, float elasticity) {
  auto from = std::make_shared<Vec3>();
  Handle<SceneObject> h = target.handle();
  const int swings = std::max(1, vibrato);
  auto ref = add(
      target, duration, [h, from] { *from = h->localScale(); },
      [h, from, punch, swings, elasticity](float t) {
        // A decaying oscillation: out to the punch, back past the start by `elasticity` of it,
        // `swings` times, settling exactly on the start.
        constexpr float kPi = 3.14159265358979f;
        const float phase = t * static_cast<float>(swings) * kPi * 2.0f;
        float wave = std::sin(phase);
        // Just the backward half is reduced. With 10 swings and elasticity 0.5, t = 0.075 gives a
        // sine of -1, a wave of -0.5 and k = -0.5 * 0.925 = -0.4625.
        if (wave < 0) wave *= std::clamp(elasticity, 0.0f, 1.0f);
        const float k = wave * (1.0f - t);
        h->setLocalScale(*from + punch * k);
      });
  // Replaces the default OutQuad, which would crowd the swings into the early part of the
  // duration.
  ref.setEase(Ease::Linear);
  return ref;
}

TweenRef Tweens::jump(SceneObject& target, Vec3 worldTo, float power, int jumps, double duration) {
  auto from = std::make_shared<Vec3>();
  Handle<SceneObject> h = target.handle();
  const int hops = std::max(1, jumps);
  auto ref = add(
      target, duration, [h, from] { *from = h->worldPosition(); },
      [h, from, worldTo, power, hops](float t) {
        constexpr float kPi = 3.14159265358979f;
        Vec3 p = lerp(*from, worldTo, t);
        // The absolute sine gives one arch per hop: with two hops the peaks are at t = 0.25 and
        // 0.75, touching down at 0.5.
        p.y += power * std::fabs(std::sin(t * static_cast<float>(hops) * kPi));
        // The sine of a multiple of pi is not exactly 0 in floats, so the end is set outright.
        if (t >= 1) p = worldTo;
        h->setWorldPosition(p);
      });
  ref.setEase(Ease::Linear);
  return ref;
}

TweenRef Tweens::value(SceneObject& target, std::function<float()> get, std::function<void(float)> set, float to,
                       double duration) {
  auto from = std::make_shared<float>(0.0f);
  return add(
      target, duration, [from, get] { *from = get(); }, [from, set, to](float t) { set(lerp(*from, to, t)); });
}

void Tweens::killAll(const SceneObject& target) {
  for (auto& t : tweens_)
    if (t->target.get() == &target) t->killed = true;
}

std::size_t Tweens::activeCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->killed && t->target.alive(); }));
}

std::size_t Tweens::activeCount(const SceneObject& target) const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [&](auto& t) { return !t->killed && t->target.get() == &target; }));
}

void Tweens::step(double dt) {
  // Tweens made during this step (in a completion, say) begin with the next one.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copy of the pointer, because a callback may add a tween and make the vector reallocate.
    auto t = tweens_[i];
    if (t->killed || !t->target.alive()) {
      t->killed = true;
      continue;
    }
    // The frame that made a tween counts no time for it, so it ends `duration` after it was made.
    if (!t->fresh) t->elapsed += dt;
    // The small tolerance keeps rounding in the summed frame times from costing an extra frame.
    if (t->elapsed + 1e-9 < t->delay) continue;
    if (!t->started) {
      t->started = true;
      if (t->begin) t->begin();
    }
    // Time beyond the delay counts: with delay 0.1, duration 0.2 and elapsed 0.15, run is 0.05 and
    // progress 0.25.
    const double run = t->elapsed - t->delay;
    const float progress = t->duration <= 0 ? 1.0f : static_cast<float>(std::min(1.0, run / t->duration));
    const bool finished = t->duration <= 0 || run + 1e-9 >= t->duration;
    t->apply(finished ? applyEase(t->ease, 1.0f) : applyEase(t->ease, progress));
    if (finished) {
      // Flagged before the completion runs, so isActive is already false inside it. The target is
      // checked again because apply may have destroyed it.
      t->killed = true;
      if (t->complete && t->target.alive()) t->complete();
    }
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->killed; }), tweens_.end());
  for (auto& t : tweens_) t->fresh = false;
}

}  // namespace engine
