/*
 * Runs a window from opening to closing and keeps the stack of open ones. Enabling a Panel pushes
 * it, holds the drawing under it and starts its tweens; close() runs them backwards, and the last
 * step deactivates the object, whose onDisable() takes it off the stack and restores its look.
 * `closing_` links the two halves: it keeps a second close from starting and makes
 * PanelStack::top() pass over a panel still shrinking.
 */
#include "engine/ui/panel.h"

#include <algorithm>

#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace engine {

// Copies the settings only. Running tweens, the closing flag and the remembered dimmer alpha
// belong to one panel's own life.
Panel::Panel(const Panel& other)
    : ComponentOf(other),
      content(other.content),
      dimmer(other.dimmer),
      inSeconds(other.inSeconds),
      outSeconds(other.outSeconds),
      onCloseRequest(other.onCloseRequest) {}

void Panel::onWake() {
  // Remembers the authored alpha before an opening sets it to 0; it is the target of the fade in
  // and the value onDisable() puts back.
  if (dimmer) dimmerAlpha_ = dimmer->color.a;
}

void Panel::setDimmerAlpha(float a) {
  if (dimmer) dimmer->color.a = a;
}

void Panel::stopMotion() {
  contentTween_.kill();
  dimmerTween_.kill();
}

void Panel::onEnable() {
  closing_ = false;
  stopMotion();
  if (auto* events = EventSystem::of(runtime())) events->panels().push(*this);
  // What the window covers takes no press while it is open: it is held still under it.
  runtime().holdDrawingUnder(object());
  Tweens& tweens = runtime().tweens();
  if (content && inSeconds > 0) {
    content->setLocalScale({0, 0, 0});
    contentTween_ = tweens.scale(*content, {1, 1, 0}, inSeconds).setEase(Ease::OutBack);
  }
  if (dimmer && inSeconds > 0) {
    setDimmerAlpha(0);
    Handle<Panel> self = handleAs<Panel>();
    // The fade takes 0.6 of the opening time, 0.21 s of the default 0.35, so the dimmer settles
    // before the content does.
    dimmerTween_ = tweens.value(
        dimmer->object(), [self] { return self && self->dimmer ? self->dimmer->color.a : 0.0f; },
        [self](float a) {
          if (self) self->setDimmerAlpha(a);
        },
        dimmerAlpha_, inSeconds * 0.6);
  }
}

void Panel::onDisable() {
  // The tweens must stop first, or one still running could overwrite the scale and alpha restored
  // below.
  stopMotion();
  closing_ = false;
  runtime().releaseDrawingUnder(object());
  if (auto* events = EventSystem::of(runtime())) events->panels().remove(*this);
  // Left as authored for the next opening.
  if (content) content->setLocalScale({1, 1, 1});
  setDimmerAlpha(dimmerAlpha_);
}

void Panel::onTick() {
  // A window still shrinking away under this one is drawn moving, not held mid-way.
  if (closing_) return;
  if (auto* events = EventSystem::of(runtime()); events && events->panels().closingBesides(*this))
    runtime().redrawHeld();
}

void Panel::requestClose() {
  // A second Escape or tap during the shrinking does not run onCloseRequest again.
  if (closing_) return;
  if (onCloseRequest) onCloseRequest();
  else close();
}

void Panel::close() {
  if (closing_ || !object().activeInHierarchy()) return;
  // From here top() answers with the panel beneath, although this one stays on the stack until it
  // is disabled.
  closing_ = true;
  stopMotion();
  // What it uncovers comes back to life as it shrinks away.
  runtime().releaseDrawingUnder(object());
  Handle<Panel> self = handleAs<Panel>();
  auto finish = [self] {
    // The handle covers a panel destroyed while shrinking, and the flag one that was disabled or
    // reopened meanwhile: neither is deactivated by an old close.
    if (self && self->closing_) self->object().setActive(false);
  };
  if (outSeconds <= 0 || (!content && !dimmer)) {
    finish();
    return;
  }
  Tweens& tweens = runtime().tweens();
  if (dimmer)
    dimmerTween_ = tweens.value(
        dimmer->object(), [self] { return self && self->dimmer ? self->dimmer->color.a : 0.0f; },
        [self](float a) {
          if (self) self->setDimmerAlpha(a);
        },
        0, outSeconds);
  if (content) contentTween_ = tweens.scale(*content, {0, 0, 0}, outSeconds).setEase(Ease::InBack);
  (content ? contentTween_ : dimmerTween_).onComplete(finish);
}

void openPanel(SceneObject& panel) {
  panel.setAsLastSibling();
  // Opened again while it shrinks away (a quick tap after Escape): it starts its opening over
  // instead of vanishing when the close it was running ends.
  if (auto* p = panel.get<Panel>(); p && p->isEnabled() && p->isClosing()) panel.setActive(false);
  panel.setActive(true);
}

void PanelStack::push(Panel& p) {
  // Removing first keeps one entry per panel and moves a reopened one to the top.
  remove(p);
  open_.push_back(p.handleAs<Panel>());
}

void PanelStack::remove(const Panel& p) {
  // Handles of destroyed panels are swept out in the same pass.
  open_.erase(std::remove_if(open_.begin(), open_.end(), [&](const Handle<Panel>& h) { return !h || h.get() == &p; }),
              open_.end());
}

Panel* PanelStack::top() const {
  for (auto it = open_.rbegin(); it != open_.rend(); ++it)
    if (Panel* p = it->get(); p && p->isEnabled() && !p->isClosing() && p->object().activeInHierarchy()) return p;
  return nullptr;
}

bool PanelStack::closingBesides(const Panel& p) const {
  return std::any_of(open_.begin(), open_.end(),
                     [&](const Handle<Panel>& h) { return h && h.get() != &p && h->isEnabled() && h->isClosing(); });
}

// Counts closing panels as well, so it can be above zero while top() is null.
std::size_t PanelStack::size() const {
  std::size_t n = 0;
  for (const auto& h : open_)
    if (h) ++n;
  return n;
}

void PanelDimmer::onPointerClick(const PointerEventData&) {
  for (SceneObject* o = &object(); o; o = o->parent())
    if (Panel* p = o->get<Panel>(); p && p->isEnabled()) {
      // Only the nearest enabled panel is asked. The walk ends here because the request may
      // deactivate or destroy the objects it is walking.
      p->requestClose();
      return;
    }
}

}  // namespace engine
