/*
 * Turns input events into calls on the components of scene objects. A press is hit-tested against
 * both scenes, and the nearest objects that take presses and drags are kept as handles in that
 * pointer's record; later moves and the release go to those, wherever the pointer is by then. A
 * press also moves the selection, which decides who gets keys and text. Handlers may destroy
 * objects or call back into this class, so targets are gathered before the calls and checked again
 * at each one.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// A pointer handler alone is not hit: a button needs an image or text on it or below it, and the
// press then climbs to the button through nearest().
bool isRaycastTarget(const Component& c) {
  if (!c.isEnabled()) return false;
  if (auto* i = dynamic_cast<const Image*>(&c)) return i->raycastTarget;
  if (auto* t = dynamic_cast<const Text*>(&c)) return t->raycastTarget;
  return dynamic_cast<const ScrollView*>(&c) || dynamic_cast<const InputField*>(&c);
}

bool passesThrough(const SceneObject& o) {
  for (auto& c : o.components())
    if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->isEnabled() && !g->blocksRaycasts) return true;
  return false;
}

bool clipsChildren(const SceneObject& o) {
  for (auto& c : o.components())
    if (auto* s = dynamic_cast<const ScrollView*>(c.get()); s && s->isEnabled()) return true;
  return false;
}

bool takesPresses(const SceneObject& o) {
  for (auto& c : o.components())
    if (auto* h = dynamic_cast<const PointerHandler*>(c.get()); h && c->isEnabled() && h->takesPress()) return true;
  return false;
}

// A control's rectangle grown to the smallest square a thumb hits, about its centre.
Rect touchArea(const SceneObject& o, Rect r) {
  if (!takesPresses(o)) return r;
  constexpr float m = EventSystem::kMinTouchTarget;
  // Were the minimum 80, a control 40 wide at x 10 would become 80 wide from x -10; a side already
  // long enough is kept.
  if (r.w < m) r = {r.x - (m - r.w) / 2, r.y, m, r.h};
  if (r.h < m) r = {r.x, r.y - (m - r.h) / 2, r.w, m};
  return r;
}

bool isClosingPanel(const SceneObject& o) {
  const Panel* p = o.get<Panel>();
  return p && p->isEnabled() && p->isClosing();
}

// Depth first in draw order, so the last hit is the topmost. A point outside a clipping
// viewport can hit nothing below it. Reaching the top panel forgets what was hit before it:
// the panel covers it. A panel on its way out takes nothing.
void hitTest(SceneObject& o, Vec2 at, const SceneObject* topPanel, SceneObject*& hit) {
  // Each of these conditions takes the whole subtree out of the test, not just this object.
  if (!o.activeSelf() || o.isMarkedForDestroy() || passesThrough(o) || isClosingPanel(o)) return;
  if (&o == topPanel) hit = nullptr;
  const Rect r = o.worldRect();
  const bool inside = r.contains(at);
  if (touchArea(o, r).contains(at))
    for (auto& c : o.components())
      if (isRaycastTarget(*c)) {
        hit = &o;
        break;
      }
  // Clipping goes by the true rectangle, not the grown touch area. Without a clipping view the
  // children are still searched, since they may stick out of their parent.
  if (!inside && clipsChildren(o)) return;
  for (std::size_t i = 0; i < o.childCount(); ++i) hitTest(*o.child(i), at, topPanel, hit);
}

using Wants = bool (*)(const PointerHandler&);
bool wantsPress(const PointerHandler& h) { return h.takesPress(); }
bool wantsDrag(const PointerHandler& h) { return h.takesDrag(); }
bool wantsAny(const PointerHandler&) { return true; }

// The handle tells whether the component still lives; the raw pointer is used only after the
// handle has resolved.
struct Target {
  Handle<Component> component;
  PointerHandler* handler;
};

std::vector<Target> handlersOn(SceneObject* o, Wants wants) {
  std::vector<Target> out;
  // Null gives an empty list, so callers can pass on a lapsed handle's result unchecked.
  if (!o) return out;
  for (auto& c : o->components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isEnabled() && wants(*h))
      out.push_back({c->handleAs<Component>(), h});
  return out;
}

// Starts at `from` itself and climbs, so a hit on a label finds the button around it. Objects
// whose matching handlers are all disabled are passed over.
SceneObject* nearest(SceneObject* from, Wants wants) {
  for (SceneObject* o = from; o; o = o->parent())
    if (!handlersOn(o, wants).empty()) return o;
  return nullptr;
}

// Runs `fn` on each handler still alive and enabled when its turn comes.
template <typename Fn>
void send(SceneObject* o, Wants wants, Fn fn) {
  for (const Target& t : handlersOn(o, wants)) {
    Component* c = t.component.get();
    if (c && c->isEnabled()) fn(*t.handler);
  }
}

// Screen y grows downwards and design y upwards: a move of 10 pixels up arrives as -10 and leaves
// as 10.
Vec2 pixelsUp(Vec2 screenDelta) { return {screenDelta.x, -screenDelta.y}; }

}  // namespace

EventSystem::EventSystem(Runtime& runtime) : runtime_(runtime) {}

EventSystem::~EventSystem() = default;

EventSystem* EventSystem::of(const Runtime& runtime) { return dynamic_cast<EventSystem*>(runtime.inputHandler()); }

// A handler of another kind that is already installed stays in place, and the result is then null.
EventSystem* EventSystem::ensure(Runtime& runtime) {
  if (!runtime.inputHandler()) runtime.setInputHandler(std::make_unique<EventSystem>(runtime));
  return of(runtime);
}

SceneObject* EventSystem::raycast(Vec2 at) const {
  SceneObject* hit = nullptr;
  const Panel* top = panels_.top();
  const SceneObject* topPanel = top ? &top->object() : nullptr;
  if (Scene* s = runtime_.currentScene()) hitTest(s->root(), at, topPanel, hit);
  // The persistent scene is tested second with the same `hit`, so its objects win over the current
  // scene's, and a top panel in it hides whatever the current scene offered.
  hitTest(runtime_.persistentScene().root(), at, topPanel, hit);
  return hit;
}

void EventSystem::handleInput(const InputEvent& e) {
  using T = InputEvent::Type;
  // Pointer 0 is also tracked as the primary pointer, before any handler runs, so handlers already
  // see the new state. A release without a press is not counted.
  if (e.pointerId == 0 && (e.type == T::PointerDown || e.type == T::PointerMove || e.type == T::PointerUp)) {
    primary_.position = e.position;
    primary_.screenPosition = e.screenPosition;
    if (e.type == T::PointerDown) {
      primary_.held = true;
      ++primary_.presses;
    } else if (e.type == T::PointerUp && primary_.held) {
      primary_.held = false;
      ++primary_.releases;
    }
  }
  switch (e.type) {
    case T::PointerDown: pointerDown(e); break;
    case T::PointerMove: pointerMove(e); break;
    case T::PointerUp: pointerUp(e); break;
    case T::KeyDown: keyDown(e); break;
    case T::TextInput: {
      SceneObject* o = selected();
      if (!o) break;
      // Collected first, because a handler may change the object's components or the selection
      // while the text is delivered.
      std::vector<std::pair<Handle<Component>, KeyHandler*>> keys;
      for (auto& c : o->components())
        if (auto* k = dynamic_cast<KeyHandler*>(c.get()); k && c->isEnabled())
          keys.emplace_back(c->handleAs<Component>(), k);
      for (auto& [h, k] : keys)
        if (h && h->isEnabled()) k->onTextInput(e.text);
      break;
    }
    case T::Quit: break;
  }
}

void EventSystem::keyDown(const InputEvent& e) {
  SceneObject* o = selected();
  std::vector<std::pair<Handle<Component>, KeyHandler*>> keys;
  if (o)
    for (auto& c : o->components())
      if (auto* k = dynamic_cast<KeyHandler*>(c.get()); k && c->isEnabled())
        keys.emplace_back(c->handleAs<Component>(), k);
  // Escape reaches the top panel only when the selection has no enabled key handler; otherwise
  // that handler gets it and the panel stays.
  if (keys.empty() && e.key == Key::Escape) {
    if (Panel* top = panels_.top()) top->requestClose();
    return;
  }
  for (auto& [h, k] : keys)
    if (h && h->isEnabled()) k->onKeyDown(e.key);
}

PointerEventData EventSystem::dataFor(int id, const Pointer& p) const {
  PointerEventData d;
  d.pointerId = id;
  d.position = p.position;
  d.pressPosition = p.pressPosition;
  d.screenPosition = p.screenPosition;
  // Measured from the last position stored in the record, so callers must build the data before
  // they move that position on.
  d.delta = p.position - p.lastPosition;
  d.pixelDelta = pixelsUp(p.screenPosition - p.lastScreen);
  return d;
}

void EventSystem::pointerDown(const InputEvent& e) {
  const int id = e.pointerId;
  if (auto it = pointers_.find(id); it != pointers_.end() && it->second.down) {
    // The release never came: end the old press without a click.
    Pointer old = it->second;
    it->second.down = false;
    releasePress(old, false, dataFor(id, old));
  }
  Pointer p;
  p.down = true;
  p.position = p.pressPosition = p.lastPosition = e.position;
  p.screenPosition = p.lastScreen = e.screenPosition;
  SceneObject* hit = raycast(e.position);
  SceneObject* press = nearest(hit, wantsPress);
  SceneObject* drag = nearest(hit, wantsDrag);
  if (press) p.press = press->handle();
  if (drag) p.drag = drag->handle();
  // Stored before any handler runs, so a call back into this class finds the new press.
  pointers_[id] = p;

  bool selectable = false;
  for (const Target& t : handlersOn(press, wantsPress)) selectable = selectable || t.handler->isSelectable();
  // A press on empty space or on something not selectable clears the selection. This comes before
  // onPointerDown, so the old selection has been told before the new press is.
  setSelected(selectable ? press : nullptr);

  const PointerEventData data = dataFor(id, p);
  send(p.press.get(), wantsPress, [&](PointerHandler& h) { h.onPointerDown(data); });
  send(p.drag.get(), wantsDrag, [&](PointerHandler& h) { h.onInitializeDrag(data); });
}

void EventSystem::pointerMove(const InputEvent& e) {
  const int id = e.pointerId;
  auto it = pointers_.find(id);
  // A mouse moves without a press too; its record lets isPointerOverUI answer while it hovers.
  if (it == pointers_.end()) it = pointers_.emplace(id, Pointer{}).first;
  Pointer& p = it->second;
  p.position = e.position;
  p.screenPosition = e.screenPosition;
  if (!p.down) {
    p.lastPosition = p.position;
    p.lastScreen = p.screenPosition;
    return;
  }
  if (!p.drag) return;
  SceneObject* cancelled = nullptr;
  bool begin = false;
  if (!p.dragging) {
    const Vec2 moved = p.position - p.pressPosition;
    // Returning here leaves the last position at the press point, so the first drag reports the
    // whole way. With a threshold of 10, two moves of 6 in one direction give nothing, then a
    // delta of 12.
    if (std::hypot(moved.x, moved.y) < dragThreshold) return;
    p.dragging = begin = true;
    // A drag that goes to another object ends the press without a click (a scroll beats a tap).
    if (p.press && p.press.get() != p.drag.get()) {
      cancelled = p.press.get();
      // With the handle empty the later release sends no second onPointerUp and no click. When one
      // object takes both press and drag, the press is kept and can still end in a click.
      p.press.reset();
    }
  }
  const PointerEventData data = dataFor(id, p);
  p.lastPosition = p.position;
  p.lastScreen = p.screenPosition;
  const Handle<SceneObject> drag = p.drag;  // `p` may not outlive the handlers' calls into us
  if (begin) {
    send(drag.get(), wantsDrag, [&](PointerHandler& h) { h.onBeginDrag(data); });
    send(cancelled, wantsPress, [&](PointerHandler& h) { h.onPointerUp(data); });
  }
  send(drag.get(), wantsDrag, [&](PointerHandler& h) { h.onDrag(data); });
}

void EventSystem::pointerUp(const InputEvent& e) {
  const int id = e.pointerId;
  auto it = pointers_.find(id);
  if (it == pointers_.end() || !it->second.down) {
    // A release without a press calls no handler; only pointer 0 has its position recorded.
    if (id == 0) {
      Pointer& p = pointers_[0];
      p.position = p.lastPosition = e.position;
      p.screenPosition = p.lastScreen = e.screenPosition;
    }
    return;
  }
  // Copied because the record is reset or erased before the handlers run.
  Pointer p = it->second;
  p.position = e.position;
  p.screenPosition = e.screenPosition;
  if (id == 0) {
    // The mouse stays where it was let go; a finger is gone.
    it->second = Pointer{};
    it->second.position = it->second.lastPosition = e.position;
    it->second.screenPosition = it->second.lastScreen = e.screenPosition;
  } else {
    pointers_.erase(it);
  }
  // The release must land on something whose nearest press taker is the object pressed, so sliding
  // from a button's picture to its label still clicks. Decided before onPointerUp, whose handlers
  // could change what lies under the pointer.
  const bool click = p.press && nearest(raycast(e.position), wantsPress) == p.press.get();
  releasePress(p, click, dataFor(id, p));
}

// The order is up, click, end of drag. Each step resolves its handle anew, so an object destroyed
// by its own onPointerUp gets no click.
void EventSystem::releasePress(const Pointer& p, bool click, const PointerEventData& data) {
  const Handle<SceneObject> press = p.press, drag = p.drag;
  const bool dragging = p.dragging;
  send(press.get(), wantsPress, [&](PointerHandler& h) { h.onPointerUp(data); });
  if (click) send(press.get(), wantsPress, [&](PointerHandler& h) { h.onPointerClick(data); });
  if (dragging) send(drag.get(), wantsDrag, [&](PointerHandler& h) { h.onEndDrag(data); });
}

SceneObject* EventSystem::selected() const { return selected_.get(); }

void EventSystem::setSelected(SceneObject* object) {
  SceneObject* old = selected_.get();
  if (old == object) return;
  // Changes asked for from within onSelect or onDeselect are dropped, which keeps the two calls
  // paired and prevents endless recursion.
  if (selecting_) {
    logWarning("selection change to '{}' ignored: it came while another selection change ran",
               object ? object->name() : std::string("nothing"));
    return;
  }
  selecting_ = true;
  // Set before the calls, so selected() already names the new object inside onDeselect.
  selected_ = object ? object->handle() : Handle<SceneObject>{};
  send(old, wantsAny, [](PointerHandler& h) { h.onDeselect(); });
  send(object, wantsAny, [](PointerHandler& h) { h.onSelect(); });
  selecting_ = false;
}

bool EventSystem::selectAndClick(Button& button) {
  // Checked here because invoke() runs the handlers whatever the button's state. The button is not
  // touched after invoke(), as a handler may have destroyed it.
  if (!button.isInteractable()) return false;
  setSelected(&button.object());
  button.invoke();
  return true;
}

bool EventSystem::isPointerOverUI(int pointerId) const {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return false;
  // Tests the last known position. The mouse keeps its record after a release, but a lifted
  // finger's is erased, so it answers false.
  return raycast(it->second.position) != nullptr;
}

}  // namespace engine
