#pragma once
// A button: click handlers that run in order on a press (down and up on the button) or from code,
// and a state tint that the Image on the same object is drawn with. A press squashes the
// button's pictures and labels and a release springs them back with a little overshoot.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Button : public ComponentOf<Button>, public PointerHandler {
 public:
  ENGINE_COMPONENT(Button)
  // The one switch for both the look (dimmed when false) and whether a press is taken.
  bool interactable = true;
  Color normalColor{1, 1, 1, 1};
  // Only a touch darker: the squash shows the press, and a deep tint turns light colours muddy.
  Color pressedColor{0.93f, 0.93f, 0.93f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 0.9f;  // how far a held button squashes; 1: it does not move
  static constexpr double kSquashSeconds = 0.08;
  static constexpr double kSpringSeconds = 0.4;

  void addListener(std::function<void()> fn);
  // Skipped once `owner` has been destroyed.
  void addListener(const Component& owner, std::function<void()> fn);
  void removeAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }
  // Runs the handlers in order, whatever the state. A handler may destroy the button or load a
  // scene: the rest still run unless the button has been taken down with its scene.
  void invoke();

  // Own flag, enabled and active, and no enclosing group that forbids interaction.
  bool isInteractable() const;
  bool isHeld() const { return held_; }
  Color tint() const;
  // The scale the button's pictures and labels are drawn at now (a function of game time).
  float lookScale() const;

  bool takesPress() const override { return true; }
  bool isSelectable() const override { return isInteractable(); }
  void onPointerDown(const PointerEventData&) override;
  void onPointerUp(const PointerEventData&) override;
  void onPointerClick(const PointerEventData&) override;

 protected:
  void onEnable() override { settle(); }
  void onDisable() override { settle(); }

 private:
  struct Listener {
    std::function<void()> fn;
    bool bound = false;
    std::weak_ptr<const void> owner;
  };
  void settle();
  std::vector<Listener> listeners_;
  bool held_ = false;
  double pressedAt_ = 0;
  double releasedAt_ = -1;  // below 0: no spring running
  float releasedFrom_ = 1;
};

// `r` as drawn for an object whose own or parent's Button is held: scaled about that button's centre.
Rect pressedLook(const SceneObject& o, Rect r);

}  // namespace engine
