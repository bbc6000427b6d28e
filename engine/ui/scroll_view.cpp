/*
 * Moves a content object inside a clipping viewport, working in world coordinates. A drag places
 * the content relative to where both finger and content started, while onTick turns its movement
 * into a speed; after release onTick spends that speed on a glide or a spring back to the edge.
 * boundsOffset is the one rule for where the content may rest. Code that moves the content from
 * outside must report it through contentMovedBy, or the move would count as speed and the next
 * drag event would undo it.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/runtime.h"

namespace engine {

namespace {

// The pull of an overshoot: the further past the edge, the less the content follows.
float rubber(float overshoot, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result stays below viewSize however far the drag goes: an overshoot of 100 in a view of
  // 600 gives about 50.
  return (1 - 1 / (std::fabs(overshoot) * 0.55f / viewSize + 1)) * viewSize * (overshoot < 0 ? -1.0f : 1.0f);
}

// A critically damped approach to `target` taking about `smoothTime` seconds.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps a smoothing time of 0 from dividing by zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // A polynomial approximation of exp(-x), which stays stable for long frames.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  return target + (change + temp) * decay;
}

}  // namespace

SceneObject* ScrollView::contentObject() const {
  if (SceneObject* c = content.get()) return c;
  return object().childCount() > 0 ? object().child(0) : nullptr;
}

// A drag or glide cut short by disabling does not resume, and a move made meanwhile is not read as
// speed.
void ScrollView::onEnable() {
  dragging_ = false;
  velocity_ = {};
  if (SceneObject* c = contentObject()) lastContent_ = c->worldPosition();
}

// Zero on an axis means it is within bounds or does not scroll. With the viewport from 0 to 600
// and the content from 50 to 1050, y is -50, which closes the gap at the bottom.
Vec2 ScrollView::boundsOffset(const Rect& c) const {
  const Rect v = object().worldRect();
  Vec2 off;
  if (horizontal) {
    if (c.w <= v.w) off.x = v.x - c.x;  // a short content sits at the left
    else if (c.x > v.x) off.x = v.x - c.x;
    else if (c.x + c.w < v.x + v.w) off.x = v.x + v.w - (c.x + c.w);
  }
  if (vertical) {
    const float top = v.y + v.h, ctop = c.y + c.h;
    if (c.h <= v.h) off.y = top - ctop;  // a short content sits at the top
    else if (ctop < top) off.y = top - ctop;
    else if (c.y > v.y) off.y = v.y - c.y;
  }
  return off;
}

void ScrollView::moveContentBy(Vec2 d) {
  SceneObject* c = contentObject();
  if (!c || (d.x == 0 && d.y == 0)) return;
  const Vec3 p = c->worldPosition();
  c->setWorldPosition({p.x + d.x, p.y + d.y, p.z});
}

Vec2 ScrollView::normalizedPosition() const {
  const SceneObject* c = contentObject();
  if (!c) return {};
  const Rect v = object().worldRect(), r = c->worldRect();
  Vec2 n;
  if (r.w > v.w) n.x = (v.x - r.x) / (r.w - v.w);
  // Content 1000 high in a viewport of 600 has 400 to scroll; with its bottom 100 below the
  // viewport's, this is 0.25. An axis where the content fits stays 0.
  if (r.h > v.h) n.y = (v.y - r.y) / (r.h - v.h);
  return n;
}

void ScrollView::setNormalizedPosition(Vec2 n) {
  SceneObject* c = contentObject();
  if (!c) return;
  const Rect v = object().worldRect(), r = c->worldRect();
  Vec2 d;
  if (horizontal && r.w > v.w) d.x = (v.x - std::clamp(n.x, 0.0f, 1.0f) * (r.w - v.w)) - r.x;
  if (vertical && r.h > v.h) d.y = (v.y - std::clamp(n.y, 0.0f, 1.0f) * (r.h - v.h)) - r.y;
  moveContentBy(d);
  velocity_ = {};
  lastContent_ = c->worldPosition();
}

void ScrollView::contentMovedBy(Vec2 d) {
  // Shifting the drag's start keeps the next onDrag from undoing the move; shifting lastContent_
  // keeps onTick from taking it for speed.
  dragStartContent_.x += d.x;
  dragStartContent_.y += d.y;
  lastContent_.x += d.x;
  lastContent_.y += d.y;
}

void ScrollView::beginChildren(DrawContext& ctx) {
  ctx.renderer.pushClip(object().worldRect());
  pushedClip_ = true;
}

void ScrollView::endChildren(DrawContext& ctx) {
  if (pushedClip_) ctx.renderer.popClip();
  pushedClip_ = false;
}

void ScrollView::onBeginDrag(const PointerEventData& e) {
  SceneObject* c = contentObject();
  if (!c) return;
  dragging_ = true;
  dragPointer_ = e.pointerId;
  dragStartPointer_ = e.pressPosition;  // the content keeps under the finger from the press on
  dragStartContent_ = c->worldPosition();
  velocity_ = {};
}

void ScrollView::onDrag(const PointerEventData& e) {
  SceneObject* c = contentObject();
  // Only the pointer that began the drag moves the content.
  if (!c || !dragging_ || e.pointerId != dragPointer_) return;
  const Vec2 moved = e.position - dragStartPointer_;
  Vec3 want = dragStartContent_;
  if (horizontal) want.x += moved.x;
  if (vertical) want.y += moved.y;
  const Vec3 now = c->worldPosition();
  // Goes to the full unresisted position first, computed from the start of the drag, so the
  // resistance of earlier events does not add up.
  moveContentBy({want.x - now.x, want.y - now.y});
  const Vec2 off = boundsOffset(c->worldRect());
  if (off.x == 0 && off.y == 0) return;
  if (movement == Movement::Clamped) {
    moveContentBy(off);
    return;
  }
  // Elastic: the content follows only part of the way past the edge.
  const Rect v = object().worldRect();
  // `off` returns the content to the edge and rubber gives part of the overshoot back: 100 too far
  // in a view of 600 ends about 50 past the edge.
  moveContentBy({off.x + rubber(-off.x, v.w), off.y + rubber(-off.y, v.h)});
}

void ScrollView::onTick() {
  SceneObject* c = contentObject();
  if (!c) return;
  const float dt = static_cast<float>(runtime().deltaTime());
  if (dt <= 0) return;
  const Vec3 here = c->worldPosition();
  if (dragging_) {
    const Vec2 v{(here.x - lastContent_.x) / dt, (here.y - lastContent_.y) / dt};
    // Blends the speed over several frames, so one uneven frame does not decide the glide: about a
    // sixth of the new value at 60 frames a second, all of it from 0.1 seconds up.
    const float k = std::min(1.0f, dt * 10);
    velocity_ = {lerp(velocity_.x, v.x, k), lerp(velocity_.y, v.y, k)};
    lastContent_ = here;
    return;
  }
  const Vec2 off = boundsOffset(c->worldRect());
  Vec2 step;
  for (int axis = 0; axis < 2; ++axis) {
    const float o = axis == 0 ? off.x : off.y;
    float& vel = axis == 0 ? velocity_.x : velocity_.y;
    float& s = axis == 0 ? step.x : step.y;
    if (o != 0 && movement == Movement::Elastic) {
      // Springs back to the edge; a glide that runs past it carries on into the spring.
      s = smoothDamp(-o, 0, vel, elasticity, dt) + o;
      // Lands exactly on the edge once close and slow, as the spring by itself only creeps nearer.
      if (std::fabs(o - s) < 0.5f && std::fabs(vel) < 5) {
        s = o;
        vel = 0;
      }
    } else if (o != 0) {
      s = o;
      vel = 0;
    } else if (inertia && vel != 0) {
      // The power makes the loss independent of the frame rate: at 0.135, a speed of 1000 is 135
      // after one second, however many ticks that took.
      vel *= std::pow(decelerationRate, dt);
      if (std::fabs(vel) < 1) vel = 0;
      s = vel * dt;
    } else {
      vel = 0;
    }
  }
  moveContentBy(step);
  // A glide step may have run past the edge, which is corrected within the same tick.
  if (movement == Movement::Clamped) moveContentBy(boundsOffset(c->worldRect()));
  lastContent_ = c->worldPosition();
}

}  // namespace engine
