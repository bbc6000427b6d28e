#pragma once
// What a component implements to take pointer and keyboard input from the event system. The
// event system sends presses to the nearest object (hit or above it) with a press handler and
// drags to the nearest one with a drag handler; every enabled handler on that object gets them.
#include <string_view>

#include "engine/core/math.h"
#include "engine/platform/platform.h"

namespace engine {

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;        // design units
  Vec2 pressPosition;   // design units, where this press began
  Vec2 screenPosition;  // window pixels, y down as the platform reports them
  // Movement since the previous drag event (the first drag event: since the press), in design
  // units and in window pixels. Both point y UP, like the design space, so a drag handler adds
  // pixelDelta / Canvas::scaleFactor() to an anchored position.
  Vec2 delta;
  Vec2 pixelDelta;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // Which events this handler takes; a handler that takes neither receives nothing.
  virtual bool takesPress() const { return false; }  // down, up, click
  virtual bool takesDrag() const { return false; }   // initialize, begin, drag, end
  // A press on a selectable handler makes its object the selected control.
  virtual bool isSelectable() const { return false; }

  virtual void onPointerDown(const PointerEventData&) {}
  virtual void onPointerUp(const PointerEventData&) {}
  // Down and up on the same object, not cancelled by a drag that went elsewhere.
  virtual void onPointerClick(const PointerEventData&) {}
  // A press landed where this handler could be dragged (a scroll view stops gliding).
  virtual void onInitializeDrag(const PointerEventData&) {}
  virtual void onBeginDrag(const PointerEventData&) {}
  virtual void onDrag(const PointerEventData&) {}
  virtual void onEndDrag(const PointerEventData&) {}
  virtual void onSelect() {}
  virtual void onDeselect() {}
};

// Text and keys go to the handlers on the selected object.
class KeyHandler {
 public:
  virtual ~KeyHandler() = default;
  virtual void onTextInput(std::string_view text) = 0;
  virtual void onKeyDown(Key key) = 0;
};

}  // namespace engine
