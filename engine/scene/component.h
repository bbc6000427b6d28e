#pragma once
// A component gives a scene object its behaviour through hooks the runtime calls: onWake the
// first time the object is active, onEnable and onDisable whenever it comes into or drops out of
// the active tree, onStart once before its first tick, onTick each frame, onDestroy at the end.
// Every hook is optional and none calls a base version.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/motion/sequence.h"

namespace engine {

class SceneObject;
class Runtime;

using ScheduledCallId = std::uint64_t;

class Component {
 public:
  Component() = default;
  Component(const Component& other);  // clones copy the configuration, not the life
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  SceneObject& object() const { return *object_; }
  Runtime& runtime() const;
  bool isStarted() const { return started_; }
  bool isEnabled() const { return enabled_; }
  bool isAlive() const { return lifetime_.alive(); }
  std::weak_ptr<const void> lifeToken() const { return lifetime_.watch(); }
  template <typename T>
  Handle<T> handleAs() {
    return Handle<T>(static_cast<T*>(this), lifetime_.watch());
  }

  // Starts a timed sequence owned by this component's object; it runs at once up to its first
  // suspension. Deactivating or destroying the object destroys it. The handle stops this one
  // sequence or lets another await it; on an inactive object nothing starts and the handle has
  // already ended.
  SequenceHandle startSequence(Sequence sequence);
  void stopAllSequences();
  std::size_t runningSequences() const;

  // Runs `fn` once, `seconds` of game time from now, unless cancelled or this component dies.
  ScheduledCallId schedule(double seconds, std::function<void()> fn);
  void cancelScheduled(ScheduledCallId id);
  void cancelAllScheduled();

  // A copy of this component for a cloned object; types that can be cloned override it.
  virtual std::unique_ptr<Component> clone() const { return nullptr; }
  virtual const char* typeName() const = 0;
  // Components that draw return themselves (see render/drawable.h).
  virtual class Drawable* asDrawable() { return nullptr; }

 protected:
  virtual void onWake() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onTick() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class SceneObject;
  friend class Runtime;
  friend class SequenceHandle;
  void stepSequences(bool endOfFrame);
  bool resumeIfReady(std::size_t index, bool endOfFrame, bool conditionsOnly);
  void stopSequence(SequenceState& state);

  SceneObject* object_ = nullptr;
  Lifetime lifetime_;
  bool woken_ = false;
  bool enabled_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool stepping_ = false;
  bool stopRequested_ = false;
  std::vector<Sequence> sequences_;
};

// Gives a component type its name and its clone by copy.
template <typename Derived>
class ComponentOf : public Component {
 public:
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

#define ENGINE_COMPONENT(Type) \
  const char* typeName() const override { return #Type; }

}  // namespace engine
