/*
 * Turns pointer events or a direct call into handler runs, and derives the look from timestamps.
 * Down and up record the time and, at release, the scale; lookScale() computes the animation from
 * those on request, so no tick is needed. pressedLook() applies that scale to the rectangles
 * around the button.
 */
#include "engine/ui/button.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

void Button::addListener(std::function<void()> fn) { listeners_.push_back({std::move(fn), false, {}}); }

void Button::addListener(const Component& owner, std::function<void()> fn) {
  listeners_.push_back({std::move(fn), true, owner.lifeToken()});
}

void Button::invoke() {
  // A copy, so handlers that add or clear listeners (or free this button) don't pull the list
  // from under the loop; the token tells whether the button is still there between handlers.
  const std::vector<Listener> run = listeners_;
  const std::weak_ptr<const void> self = lifeToken();
  for (const Listener& l : run) {
    if (self.expired()) return;
    // An owner that died, even through an earlier handler in this run, skips just its own handler.
    if (l.bound && l.owner.expired()) continue;
    if (l.fn) l.fn();
  }
}

bool Button::isInteractable() const {
  return interactable && isEnabled() && object().activeInHierarchy() && groupsAllowInteraction(object());
}

Color Button::tint() const {
  if (!interactable || !groupsAllowInteraction(object())) return disabledColor;
  return held_ ? pressedColor : normalColor;
}

void Button::settle() {
  held_ = false;
  releasedAt_ = -1;
}

float Button::lookScale() const {
  const double now = runtime().time();
  if (held_) {
    // Eases out: 0.04 s into the squash t is 0.5 and the eased part 0.75, so a pressedScale of 0.9
    // shows as 0.925.
    const double t = std::clamp((now - pressedAt_) / kSquashSeconds, 0.0, 1.0);
    return 1.0f - (1.0f - pressedScale) * static_cast<float>(t * (2 - t));
  }
  if (releasedAt_ < 0) return 1.0f;
  const double t = now - releasedAt_;
  if (t >= kSpringSeconds) return 1.0f;
  // A damped spring: past full size once, then settling; exactly 1 when the time is up.
  constexpr double kPi = 3.14159265358979;
  // Released from 0.9, the cosine is -1 after 0.13 s and the wobble about -0.21, which draws the
  // button at about 1.021.
  const double wobble = std::exp(-9.0 * t) * std::cos(2 * kPi * t / 0.26) * (1 - t / kSpringSeconds);
  return 1.0f - (1.0f - releasedFrom_) * static_cast<float>(wobble);
}

void Button::onPointerDown(const PointerEventData&) {
  held_ = isInteractable();
  if (held_) pressedAt_ = runtime().time();
}

void Button::onPointerUp(const PointerEventData&) {
  if (!held_) return;
  // Read while held_ is still true, so a tap shorter than the squash springs back from the scale
  // it reached.
  releasedFrom_ = lookScale();
  held_ = false;
  releasedAt_ = runtime().time();
}

void Button::onPointerClick(const PointerEventData&) {
  if (isInteractable()) invoke();
}

Rect pressedLook(const SceneObject& o, Rect r) {
  const Button* b = o.get<Button>();
  const SceneObject* owner = &o;
  if (!b || !b->isEnabled()) {
    owner = o.parent();
    b = owner ? owner->get<Button>() : nullptr;
  }
  if (!b || !b->isEnabled()) return r;
  const float s = b->lookScale();
  if (s == 1.0f) return r;
  const Vec3 c = owner->worldPosition();
  return {c.x + (r.x - c.x) * s, c.y + (r.y - c.y) * s, r.w * s, r.h * s};
}

}  // namespace engine
