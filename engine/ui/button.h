#pragma once
// A button: click handlers that run in order on a press (down and up on the button) or from code,
// and a state tint that the Image on the same object is drawn with.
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
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 0.96f;  // the look of the button's pictures and labels while held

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

  bool takesPress() const override { return true; }
  bool isSelectable() const override { return isInteractable(); }
  void onPointerDown(const PointerEventData&) override;
  void onPointerUp(const PointerEventData&) override;
  void onPointerClick(const PointerEventData&) override;

 protected:
  void onEnable() override { held_ = false; }
  void onDisable() override { held_ = false; }

 private:
  struct Listener {
    std::function<void()> fn;
    bool bound = false;
    std::weak_ptr<const void> owner;
  };
  std::vector<Listener> listeners_;
  bool held_ = false;
};

// `r` as drawn for an object whose own or parent's Button is held: scaled about that button's centre.
Rect pressedLook(const SceneObject& o, Rect r);

}  // namespace engine
