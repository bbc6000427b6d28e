#pragma once
// A node of a scene, owned by it: a name, a flag of its own saying whether it is active (it is
// shown only while its parents are too), a parent, children drawn in their order, a rectangle
// placing it inside its parent, and the components that make it do something.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Runtime;
class Scene;

class SceneObject {
 public:
  SceneObject(Runtime& runtime, Scene* scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  Runtime& runtime() const { return *runtime_; }
  Scene* scene() const { return scene_; }
  Handle<SceneObject> handle() { return {this, lifetime_.watch()}; }
  std::weak_ptr<const void> lifeToken() const { return lifetime_.watch(); }
  bool isAlive() const { return lifetime_.alive(); }

  // ---- hierarchy
  SceneObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  SceneObject* child(std::size_t i) const { return children_[i].get(); }
  // Creates a child at the end of the sibling list.
  SceneObject& addChild(std::string name);
  // Moves this object under `newParent` (at the end); its world position is kept when asked.
  void setParent(SceneObject& newParent, bool keepWorldPosition = false);
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling();
  SceneObject* findChild(std::string_view name) const;  // direct children only
  SceneObject* findDescendant(
      std::string_view name) const;                    // depth first, children before grandchildren of later siblings
  SceneObject* findPath(std::string_view path) const;  // "a/b/c" below this object
  std::string path() const;                            // names from the scene root, joined by '/'
  bool isDescendantOf(const SceneObject& other) const;

  // ---- activity
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  // ---- components
  template <typename T, typename... Args>
  T& add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <typename T>
  T* get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // This object first, then its descendants depth first; inactive ones included.
  template <typename T>
  T* getInChildren() const {
    if (auto* t = get<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->getInChildren<T>()) return t;
    return nullptr;
  }
  template <typename T>
  T* getInParents() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (auto* t = o->get<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // ---- transform: the position is the rectangle's centre, relative to the anchor point in the
  // parent's rectangle (anchor 0..1 per axis; 0.5, 0.5 is the parent's centre).
  Vec3 anchoredPosition() const { return anchoredPosition_; }
  void setAnchoredPosition(Vec3 p) { anchoredPosition_ = p; }
  void setAnchoredPosition(Vec2 p) { anchoredPosition_ = {p.x, p.y, anchoredPosition_.z}; }
  Vec2 anchor() const { return anchor_; }
  void setAnchor(Vec2 a) { anchor_ = a; }
  Vec2 size() const { return size_; }
  void setSize(Vec2 s) { size_ = s; }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 worldPosition() const;
  void setWorldPosition(Vec3 p);
  Vec3 worldScale() const;
  Rect worldRect() const;  // the scaled rectangle in design space

  // ---- life
  // Destroys the object and its descendants at the end of the frame; until then they get no
  // further start or tick.
  void destroy();
  bool isMarkedForDestroy() const { return markedForDestroy_; }
  void surviveLoads();

  // A copy of this object, its children and their components, placed under `parent`
  // (under this object's parent when null). Handles the copied components hold to objects or
  // components inside this subtree point at their counterparts in the copy; handles to anything
  // outside it are kept. Fields wrapped in NotCloned start empty in the copy.
  SceneObject& clone(SceneObject* parent = nullptr) const;

  // ---- used by the runtime
  bool isLive() const;  // part of a scene that is running
  void setOrphanRoot(bool root) { isRoot_ = root; }

 private:
  friend class Runtime;
  friend class Scene;
  void attach(std::unique_ptr<Component> c);
  void cloneInto(SceneObject& copy, HandleRemap& remap) const;
  void propagateActivation(bool nowActive);
  void markDestroyed();
  void setScene(Scene* scene);
  std::unique_ptr<SceneObject> detachChild(SceneObject& child);

  Runtime* runtime_;
  Scene* scene_;
  std::string name_;
  Lifetime lifetime_;
  bool activeSelf_ = true;
  bool markedForDestroy_ = false;
  bool isRoot_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 anchoredPosition_{};
  Vec2 anchor_{0.5f, 0.5f};
  Vec2 size_{100, 100};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
