#include "engine/ui/button.h"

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

void Button::onPointerDown(const PointerEventData&) { held_ = isInteractable(); }

void Button::onPointerUp(const PointerEventData&) { held_ = false; }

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
  if (!b || !b->isEnabled() || !b->isHeld() || b->pressedScale == 1.0f) return r;
  const Vec3 c = owner->worldPosition();
  const float s = b->pressedScale;
  return {c.x + (r.x - c.x) * s, c.y + (r.y - c.y) * s, r.w * s, r.h * s};
}

}  // namespace engine
