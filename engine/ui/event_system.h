#pragma once
// Routes the frame's pointer, text and key input to interface controls, and keeps the selected
// control. A press goes to the topmost raycast target under the pointer (the last drawn: the
// current scene's tree in sibling order, then the survivors'), then up to the nearest object
// whose handlers take it (see pointer_handler.h). Pointers are tracked by id; 0 is the primary.
// A control's hit area is at least kMinTouchTarget square about its centre, whatever its picture.
// With panels open (see panel.h), what is drawn before the top one takes no press, and Escape
// closes the top panel unless the selected control takes keys.
#include <map>

#include "engine/scene/runtime.h"
#include "engine/ui/panel.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Button;

// The primary pointer (the mouse, or the first finger) as components poll it: whether it is held,
// where it is, and how many presses and releases it has had (a change since the last look is a
// press or release in between).
struct PointerState {
  bool held = false;
  Vec2 position;        // design space
  Vec2 screenPosition;  // window pixels, y down
  std::uint64_t presses = 0, releases = 0;
};

class EventSystem : public InputHandler {
 public:
  explicit EventSystem(Runtime& runtime);
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The event system serving `runtime`, null when it has none.
  static EventSystem* of(const Runtime& runtime);
  // The same, but a runtime that takes no input yet is first given one (it owns it); null only
  // when its input goes to some other handler.
  static EventSystem* ensure(Runtime& runtime);

  void handleInput(const InputEvent& event) override;

  SceneObject* selected() const;
  // Deselects the old control and selects the new one (null: none).
  void setSelected(SceneObject* object);
  // Makes the button the selected control and runs its click handlers, as a press would; only
  // when the button is interactable and active. False when it was not.
  bool selectAndClick(Button& button);
  // True while the pointer is over a raycast target.
  bool isPointerOverUI(int pointerId = 0) const;
  const PointerState& primaryPointer() const { return primary_; }
  // The topmost active raycast target at a design-space point, or null.
  SceneObject* raycast(Vec2 at) const;

  float dragThreshold = 20;  // design units a press must move before it becomes a drag
  // About 9 mm on a phone: the smallest square a thumb hits reliably, in design units.
  static constexpr float kMinTouchTarget = 140;

  PanelStack& panels() { return panels_; }

 private:
  struct Pointer {
    Vec2 position, screenPosition;
    bool down = false;
    Handle<SceneObject> press;  // takes down, up and click
    Handle<SceneObject> drag;   // takes the drag, once it starts
    bool dragging = false;
    Vec2 pressPosition, lastPosition, lastScreen;
  };
  void pointerDown(const InputEvent& e);
  void pointerMove(const InputEvent& e);
  void pointerUp(const InputEvent& e);
  void releasePress(const Pointer& p, bool click, const PointerEventData& data);
  PointerEventData dataFor(int id, const Pointer& p) const;

  void keyDown(const InputEvent& e);

  Runtime& runtime_;
  PanelStack panels_;
  Handle<SceneObject> selected_;
  PointerState primary_;
  std::map<int, Pointer> pointers_;
  bool selecting_ = false;
};

}  // namespace engine
