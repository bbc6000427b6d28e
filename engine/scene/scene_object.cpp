/*
 * Implements the nodes of a scene tree: ownership and order of children, activation, placement,
 * destruction and copying. Each parent owns its children, and world positions and effective
 * activity are worked out on demand by walking the parent links, so nothing cached can go stale.
 * Changes that may switch an object on or off compare its effective state before and after, and
 * run the component hooks only when that differs. Those hooks may change the tree again, so state
 * is checked anew after them. First starts and removal of destroyed objects are queued with the
 * runtime instead of happening here.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace engine {

SceneObject::SceneObject(Runtime& runtime, Scene* scene, std::string name)
    : runtime_(&runtime), scene_(scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::addChild(std::string name) {
  auto child = std::make_unique<SceneObject>(*runtime_, scene_, std::move(name));
  child->parent_ = this;
  SceneObject& ref = *child;
  children_.push_back(std::move(child));
  return ref;
}

// Hands ownership to the caller, or null when `child` is not a direct child. The subtree keeps its
// old scene pointer until setScene is called on it.
std::unique_ptr<SceneObject> SceneObject::detachChild(SceneObject& child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  auto owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  return owned;
}

void SceneObject::setScene(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->setScene(scene);
}

void SceneObject::setParent(SceneObject& newParent, bool keepWorldPosition) {
  // Moving under itself or a descendant would make a cycle. An object without a parent is refused
  // too, since there is no owner here to take it from.
  if (&newParent == parent_ || &newParent == this || newParent.isDescendantOf(*this) || !parent_) return;
  // Taken before detaching, because both values are computed through the old parent chain.
  const Vec3 world = worldPosition();
  const bool wasActive = activeInHierarchy() && isLive();
  auto owned = parent_->detachChild(*this);
  parent_ = &newParent;
  newParent.children_.push_back(std::move(owned));
  setScene(newParent.scene_);
  if (keepWorldPosition) setWorldPosition(world);
  const bool nowActive = activeInHierarchy() && isLive();
  // Hooks run only if the move changed the effective state; between two active parents of live
  // scenes the components notice nothing.
  if (wasActive != nowActive) propagateActivation(nowActive);
}

int SceneObject::siblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return 0;
}

void SceneObject::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  const int from = siblingIndex();
  // The index is the final position, counted after removal: in A B C D, moving A to 2 gives B C A
  // D. Out-of-range values go to the nearest end.
  index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  if (from == index) return;
  auto owned = std::move(s[from]);
  s.erase(s.begin() + from);
  s.insert(s.begin() + index, std::move(owned));
}

void SceneObject::setAsLastSibling() {
  if (parent_) setSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

SceneObject* SceneObject::findChild(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

SceneObject* SceneObject::findDescendant(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (auto* d = c->findDescendant(name)) return d;
  }
  return nullptr;
}

// An empty path gives this object, and so a trailing slash is harmless: "a/" finds a. With several
// children of one name, only the first is followed, without backtracking.
SceneObject* SceneObject::findPath(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    at = at->findChild(part);
    if (!at) return nullptr;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<SceneObject*>(at);
}

std::string SceneObject::path() const {
  // The root contributes nothing, so a top-level object's path is just its name and can be passed
  // back to a search from the root.
  if (!parent_ || isRoot_) return "";
  const std::string up = parent_->path();
  return up.empty() ? name_ : up + "/" + name_;
}

bool SceneObject::isDescendantOf(const SceneObject& other) const {
  for (const SceneObject* p = parent_; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

bool SceneObject::isLive() const {
  // The topmost object must be a scene's root, so a subtree still being built detached is not live
  // even though its scene pointer is set.
  const SceneObject* top = this;
  while (top->parent_) top = top->parent_;
  return top->isRoot_ && top->scene_ && top->scene_->isLive();
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  const bool before = activeInHierarchy() && isLive();
  activeSelf_ = active;
  const bool after = activeInHierarchy() && isLive();
  if (before != after) propagateActivation(after);
}

void SceneObject::propagateActivation(bool nowActive) {
  // Components of the object first, then its children in sibling order (on a snapshot: a hook
  // may add or reorder objects).
  if (nowActive) {
    if (markedForDestroy_) return;
    // Components a hook adds go through attach, which wakes them itself, so only those present now
    // are visited. Indexing stays valid if the vector grows.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n && activeInHierarchy(); ++i) {
      Component& c = *components_[i];
      // A hook that switched the object off and on again has already enabled this one through a
      // nested call.
      if (c.enabled_) continue;
      if (!c.woken_) {
        c.woken_ = true;
        c.onWake();
        if (!activeInHierarchy() || markedForDestroy_) return;  // wake deactivated or destroyed us
      }
      c.enabled_ = true;
      c.onEnable();
      // Re-enabling queues a start only while the component has not had its first one.
      if (!c.started_) runtime_->queueStart(c);
    }
  } else {
    for (auto& c : components_) {
      if (!c->enabled_) continue;
      c->enabled_ = false;
      c->stopAllSequences();
      c->onDisable();
    }
  }
  std::vector<SceneObject*> kids;
  kids.reserve(children_.size());
  for (auto& c : children_) kids.push_back(c.get());
  for (SceneObject* k : kids) {
    if (!k->activeSelf_) continue;
    // A hook of an earlier sibling may have switched this object off or moved it out of the live
    // scene; the remaining children must then stay asleep.
    if (nowActive && !(activeInHierarchy() && isLive())) break;
    k->propagateActivation(nowActive);
  }
}

void SceneObject::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  if (isLive() && activeInHierarchy() && !markedForDestroy_) {
    ref.woken_ = true;
    ref.onWake();
    // onWake may have deactivated or destroyed the object, or toggled it so that
    // propagateActivation already enabled this component.
    if (isLive() && activeInHierarchy() && !markedForDestroy_ && !ref.enabled_) {
      ref.enabled_ = true;
      ref.onEnable();
      runtime_->queueStart(ref);
    }
  }
}

Vec3 SceneObject::worldScale() const {
  Vec3 s = localScale_;
  for (const SceneObject* p = parent_; p; p = p->parent_)
    s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
  return s;
}

Vec3 SceneObject::worldPosition() const {
  if (!parent_) return anchoredPosition_;
  const Vec3 pw = parent_->worldPosition();
  const Vec3 ps = parent_->worldScale();
  const Vec2 psize = parent_->size_;
  // With a 1080 by 1920 parent centred at (540, 960), scale 1, anchor (0, 1) and position (50,
  // -30), local is (-490, 930) and the world position (50, 1890). Depth is added unscaled.
  const Vec3 local{(anchor_.x - 0.5f) * psize.x + anchoredPosition_.x,
                   (anchor_.y - 0.5f) * psize.y + anchoredPosition_.y, anchoredPosition_.z};
  return {pw.x + ps.x * local.x, pw.y + ps.y * local.y, pw.z + local.z};
}

void SceneObject::setWorldPosition(Vec3 p) {
  if (!parent_) {
    anchoredPosition_ = p;
    return;
  }
  const Vec3 pw = parent_->worldPosition();
  const Vec3 ps = parent_->worldScale();
  const Vec2 psize = parent_->size_;
  // A parent scaled to zero cannot be inverted, so the offset on that axis becomes 0 instead of
  // dividing by zero.
  const float lx = ps.x != 0 ? (p.x - pw.x) / ps.x : 0;
  const float ly = ps.y != 0 ? (p.y - pw.y) / ps.y : 0;
  anchoredPosition_ = {lx - (anchor_.x - 0.5f) * psize.x, ly - (anchor_.y - 0.5f) * psize.y, p.z - pw.z};
}

Rect SceneObject::worldRect() const {
  const Vec3 c = worldPosition();
  const Vec3 s = worldScale();
  // Mirrored objects have a negative scale; the absolute value keeps the rectangle's size
  // positive.
  const float w = size_.x * std::fabs(s.x), h = size_.y * std::fabs(s.y);
  return {c.x - w / 2, c.y - h / 2, w, h};
}

void SceneObject::destroy() {
  if (markedForDestroy_ || isRoot_) return;
  markedForDestroy_ = true;
  // Descendants are marked but not queued, as they go with this object.
  for (auto& c : children_) c->markDestroyed();
  runtime_->queueDestroy(*this);
}

void SceneObject::markDestroyed() {
  markedForDestroy_ = true;
  for (auto& c : children_) c->markDestroyed();
}

void SceneObject::surviveLoads() {
  SceneObject* top = this;
  while (top->parent_ && !top->parent_->isRoot_) top = top->parent_;
  // Reached for a scene root or anything in a detached tree, which have no top-level object to
  // move.
  if (!top->parent_) return;
  if (top != this) logWarning("surviveLoads on '{}' keeps its top-level object '{}'", name_, top->name_);
  runtime_->moveToPersistent(*top);
}

void SceneObject::cloneInto(SceneObject& copy, HandleRemap& remap) const {
  remap.map(lifetime_, this, &copy, copy.lifetime_.watch());
  copy.activeSelf_ = activeSelf_;
  copy.anchoredPosition_ = anchoredPosition_;
  copy.anchor_ = anchor_;
  copy.size_ = size_;
  copy.localScale_ = localScale_;
  for (auto& c : components_) {
    if (auto dup = c->clone()) {
      dup->object_ = &copy;
      // The cast to void gives the address of the whole object, whichever base class a pointer to
      // it has.
      remap.map(c->lifetime_, dynamic_cast<const void*>(c.get()), dynamic_cast<void*>(dup.get()),
                dup->lifetime_.watch());
      copy.components_.push_back(std::move(dup));
    } else {
      logWarning("clone of '{}' leaves out its {} (not clonable)", name_, c->typeName());
    }
  }
  for (auto& ch : children_) {
    auto sub = std::make_unique<SceneObject>(*runtime_, copy.scene_, ch->name_);
    sub->parent_ = &copy;
    ch->cloneInto(*sub, remap);
    copy.children_.push_back(std::move(sub));
  }
}

SceneObject& SceneObject::clone(SceneObject* parent) const {
  // An object without a parent can be cloned only with `parent` given.
  SceneObject* into = parent ? parent : parent_;
  // The copy is built detached, then attached whole, so its components wake with their
  // children already in place.
  auto copy = std::make_unique<SceneObject>(*runtime_, into->scene_, name_);
  {
    // Handles among the copied components that point into this subtree follow to the copy.
    HandleRemap remap;
    HandleRemap::Scope scope(remap);
    cloneInto(*copy, remap);
    // Runs after the whole subtree is copied, since a handle may point to an object copied later
    // than its holder.
    remap.apply();
  }
  copy->parent_ = into;
  SceneObject& ref = *copy;
  into->children_.push_back(std::move(copy));
  if (ref.isLive() && ref.activeInHierarchy()) ref.propagateActivation(true);
  return ref;
}

}  // namespace engine
