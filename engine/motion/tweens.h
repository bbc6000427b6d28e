#pragma once
// Timed changes to a scene object (position, scale, any float). A tween dies with the object it
// moves, so its completion can rely on that object; hiding the object lets it run on.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/motion/sequence.h"

namespace engine {

class SceneObject;

// InBack is OutBack played backwards: a short wind-up, then away (a panel leaving as it came).
enum class Ease { OutQuad, OutSine, OutBack, InBack, InQuad, Linear };
float applyEase(Ease ease, float t);

struct TweenState;

// A reference to a running tween for setting its options; harmless once the tween has ended.
class TweenRef {
 public:
  TweenRef() = default;
  explicit TweenRef(std::weak_ptr<TweenState> s) : state_(std::move(s)) {}
  TweenRef& setDelay(double seconds);
  TweenRef& setEase(Ease ease);
  TweenRef& onComplete(std::function<void()> fn);
  void kill();
  bool isActive() const;

 private:
  std::weak_ptr<TweenState> state_;
};

// A sequence may wait for a tween: it resumes once the tween has completed or been killed.
inline WaitCondition operator co_await(const TweenRef& tween) {
  return {[tween] { return !tween.isActive(); }};
}

class Tweens {
 public:
  enum class Axes { XYZ, X, Y };
  // Position tweens move the world position.
  TweenRef move(SceneObject& target, Vec3 worldTo, double duration, Axes axes = Axes::XYZ);
  TweenRef moveX(SceneObject& target, float worldX, double duration) {
    return move(target, {worldX, 0, 0}, duration, Axes::X);
  }
  TweenRef moveY(SceneObject& target, float worldY, double duration) {
    return move(target, {0, worldY, 0}, duration, Axes::Y);
  }
  TweenRef scale(SceneObject& target, Vec3 to, double duration);
  // Shakes the local scale around its value at the start and returns to it.
  TweenRef punchScale(SceneObject& target, Vec3 punch, double duration, int vibrato = 10, float elasticity = 1.0f);
  // Moves to `worldTo` in `jumps` hops of height `power`.
  TweenRef jump(SceneObject& target, Vec3 worldTo, float power, int jumps, double duration);
  // Any float property of the target (opacity, fill): `get` is read when the tween begins.
  TweenRef value(SceneObject& target, std::function<float()> get, std::function<void(float)> set, float to,
                 double duration);

  void killAll(const SceneObject& target);
  std::size_t activeCount() const;
  std::size_t activeCount(const SceneObject& target) const;
  void step(double dt);
  void clear() { tweens_.clear(); }

 private:
  TweenRef add(SceneObject& target, double duration, std::function<void()> begin, std::function<void(float)> apply);
  std::vector<std::shared_ptr<TweenState>> tweens_;
};

struct TweenState {
  Handle<SceneObject> target;
  double duration = 0;
  double delay = 0;
  double elapsed = 0;
  Ease ease = Ease::OutQuad;
  bool started = false;
  bool killed = false;
  bool fresh = true;          // made during this frame
  bool easeOwnCurve = false;  // punch and jump shape their own curve; easing applies to progress only
  std::function<void()> begin;
  std::function<void(float)> apply;
  std::function<void()> complete;
};

}  // namespace engine
