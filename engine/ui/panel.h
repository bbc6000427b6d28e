#pragma once
// Windows over the screen (settings, an ad, a match window). While its object is active a Panel
// is on its event system's stack of open panels, topmost last. Escape (which a phone's Back key
// sends too) and a tap on a PanelDimmer ask the top panel to close. A panel grows its content in
// when it opens and shrinks it out the same way when it closes; its dimmer fades in and out.
// While panels are open, nothing drawn before the top one takes a press.
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/motion/tweens.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Image;

class Panel : public ComponentOf<Panel> {
 public:
  ENGINE_COMPONENT(Panel)
  Handle<SceneObject> content;  // grows in and shrinks out; null: appears and goes at once
  Handle<Image> dimmer;         // fades in and out; null: none
  double inSeconds = 0.35;
  double outSeconds = 0.2;
  // What Escape, Back or the dimmer do; empty: close(). (An ad that may not be closed yet ignores them.)
  std::function<void()> onCloseRequest;

  Panel() = default;
  Panel(const Panel& other);

  void requestClose();
  // Shrinks the content out, then deactivates the object.
  void close();
  bool isClosing() const { return closing_; }

 protected:
  void onWake() override;
  void onEnable() override;
  void onDisable() override;
  void onTick() override;

 private:
  void stopMotion();
  void setDimmerAlpha(float a);
  bool closing_ = false;
  float dimmerAlpha_ = 1;
  TweenRef contentTween_, dimmerTween_;
};

// Brings the panel object in front of its siblings (drawn over them, and so over what it covers)
// and activates it.
void openPanel(SceneObject& panel);

// The open panels, in the order they opened; the top is the last one not on its way out.
class PanelStack {
 public:
  void push(Panel& p);
  void remove(const Panel& p);
  Panel* top() const;
  std::size_t size() const;
  // A panel other than `p` on its way out.
  bool closingBesides(const Panel& p) const;

 private:
  std::vector<Handle<Panel>> open_;
};

// On a panel's dimmer: a tap there asks the panel it belongs to (the nearest above) to close.
class PanelDimmer : public ComponentOf<PanelDimmer>, public PointerHandler {
 public:
  ENGINE_COMPONENT(PanelDimmer)
  bool takesPress() const override { return true; }
  void onPointerClick(const PointerEventData&) override;
};

}  // namespace engine
